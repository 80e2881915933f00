/*
 * Spaces longitudes evenly and sets each ordinate to the sine of the latitude, which keeps areas:
 * at 60 degrees parallels are drawn at twice their length while meridian steps shrink to half.
 * UnprojectClosedForm reverses this with an arcsine.
 */
#include "library/geometry/projections/cylindrical/IsoCylinderProjection.h"

#include <algorithm>
#include <cmath>

ROAD_DEFINE_PROJECTION_CLASS(TIsoCylinderProjection)

TIsoCylinderProjection::TIsoCylinderProjection()
{
    UseSphere = true;
}

void TIsoCylinderProjection::GetInfo(TProjectionInfo &info)
{
    info = {QStringLiteral("Изоцилиндрическая"),
            QStringLiteral("Изоцилиндрическая проекция. Является равновеликой цилиндрической "
                           "проекцией, сохраняющей длину экватора."),
            1493};
}

void TIsoCylinderProjection::Project(int count, const TModelPoint *src, TModelPoint *dst) const
{
    CheckSphere();
    const double r = SphereRadius;
    ProjectEachPoint(count, src, dst, [&](const TModelPoint &p) {
        const double phi = p.Y * DegreesToRadians;
        return TModelPoint{r * p.X * DegreesToRadians + OffsetX, r * std::sin(phi) + OffsetY};
    });
}

bool TIsoCylinderProjection::UnprojectClosedForm(int count, const TModelPoint *src,
                                                 TModelPoint *dst) const
{
    CheckSphere();
    const double r = SphereRadius;
    ProjectEachPoint(count, src, dst, [&](const TModelPoint &p) {
        // The clamp below keeps a ratio rounded past 1 from turning asin into NaN; ordinates
        // further out map to the pole. A ratio of 0.5 gives 30 degrees.
        const double y = p.Y - OffsetY;
        return TModelPoint{InverseLongitude((p.X - OffsetX) / r),
                           std::asin(std::clamp(y / r, -1.0, 1.0)) * RadiansToDegrees};
    });
    return true;
}
