/*
 * Projects a sphere onto a cylinder with true lengths along the equator and an ordinate that
 * follows the tangent of half the latitude. The forward and inverse methods both require a valid
 * sphere and use its radius and the offsets, so the two must run with the same settings.
 */
#include "library/geometry/projections/cylindrical/BrownCylinderProjection.h"

#include <cmath>

ROAD_DEFINE_PROJECTION_CLASS(TBrownCylinderProjection)

TBrownCylinderProjection::TBrownCylinderProjection()
{
    UseSphere = true;
}

void TBrownCylinderProjection::GetInfo(TProjectionInfo &info)
{
    info = {QStringLiteral("Брауна"),
            QStringLiteral("Перспективно-цилиндрическая проекция Брауна."), 1491};
}

void TBrownCylinderProjection::Project(int count, const TModelPoint *src, TModelPoint *dst) const
{
    CheckSphere();
    const double r = SphereRadius;
    // Halving the latitude keeps the tangent finite at the poles: 90 degrees gives an ordinate of
    // 2r, and 60 degrees about 1.155r.
    ProjectEachPoint(count, src, dst, [&](const TModelPoint &p) {
        const double phi = p.Y * DegreesToRadians;
        return TModelPoint{r * p.X * DegreesToRadians + OffsetX,
                           2 * r * std::tan(phi / 2) + OffsetY};
    });
}

bool TBrownCylinderProjection::UnprojectClosedForm(int count, const TModelPoint *src,
                                                   TModelPoint *dst) const
{
    CheckSphere();
    const double r = SphereRadius;
    ProjectEachPoint(count, src, dst, [&](const TModelPoint &p) {
        const double y = p.Y - OffsetY;
        return TModelPoint{InverseLongitude((p.X - OffsetX) / r),
                           2 * std::atan(y / (2 * r)) * RadiansToDegrees};
    });
    return true;
}
