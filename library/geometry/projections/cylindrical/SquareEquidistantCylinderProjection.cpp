/*
 * Maps longitude and latitude to plane lengths by one factor, the sphere's radius per radian, so
 * the grid of degrees comes out square. Both conversions are linear and mirror each other: offsets
 * are added last going out and removed first coming back.
 */
#include "library/geometry/projections/cylindrical/SquareEquidistantCylinderProjection.h"

#include <cmath>

ROAD_DEFINE_PROJECTION_CLASS(TSquareEquidistantCylinderProjection)

TSquareEquidistantCylinderProjection::TSquareEquidistantCylinderProjection()
{
    UseSphere = true;
}

void TSquareEquidistantCylinderProjection::GetInfo(TProjectionInfo &info)
{
    info = {
        QStringLiteral("Квадратная"),
        QStringLiteral(
            "Квадратная равнопромежуточная по меридианам цилиндрическая проекция. Является обычной "
            "равнопромежуточная по меридианам, когда стандартная параллель установлена в 0."),
        1491};
}

void TSquareEquidistantCylinderProjection::Project(int count, const TModelPoint *src,
                                                   TModelPoint *dst) const
{
    CheckSphere();
    const double r = SphereRadius;
    ProjectEachPoint(count, src, dst, [&](const TModelPoint &p) {
        const double phi = p.Y * DegreesToRadians;
        // With a radius of 6371000 a degree is about 111195 on either axis.
        return TModelPoint{r * p.X * DegreesToRadians + OffsetX, r * phi + OffsetY};
    });
}

bool TSquareEquidistantCylinderProjection::UnprojectClosedForm(int count, const TModelPoint *src,
                                                               TModelPoint *dst) const
{
    CheckSphere();
    const double r = SphereRadius;
    ProjectEachPoint(count, src, dst, [&](const TModelPoint &p) {
        const double y = p.Y - OffsetY;
        // A linear inverse has no domain to guard; an ordinate beyond r * pi / 2 simply continues
        // past 90 degrees.
        return TModelPoint{InverseLongitude((p.X - OffsetX) / r), y / r * RadiansToDegrees};
    });
    return true;
}
