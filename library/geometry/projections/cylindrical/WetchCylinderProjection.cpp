/*
 * Projects longitude linearly and latitude through its tangent onto a cylinder around the sphere,
 * and inverts that with the arctangent. Both directions check the sphere, then run one lambda per
 * point. Project adds the offsets last, so the inverse has to take them off before dividing by the
 * radius.
 */
#include "library/geometry/projections/cylindrical/WetchCylinderProjection.h"

#include <algorithm>
#include <cmath>

namespace {

// Latitudes beyond this are taken as this, degrees.
constexpr double MaxLatitude = 89.9;

} // namespace

ROAD_DEFINE_PROJECTION_CLASS(TWetchCylinderProjection)

TWetchCylinderProjection::TWetchCylinderProjection()
{
    UseSphere = true;
}

void TWetchCylinderProjection::GetInfo(TProjectionInfo &info)
{
    info = {QStringLiteral("Уэтча"), QStringLiteral("Перспективно-цилиндрическая проекция Уэтча."),
            1492};
}

void TWetchCylinderProjection::Project(int count, const TModelPoint *src, TModelPoint *dst) const
{
    CheckSphere();
    const double r = SphereRadius;
    ProjectEachPoint(count, src, dst, [&](const TModelPoint &p) {
        const double phi = std::clamp(p.Y, -MaxLatitude, MaxLatitude) * DegreesToRadians;
        // The limit of 20 radii takes hold before the latitude limit: atan(20) is about 87.14
        // degrees, so every latitude from there to the pole gets the same ordinate and comes back
        // as 87.14.
        return TModelPoint{r * p.X * DegreesToRadians + OffsetX,
                           std::clamp(r * std::tan(phi), -20 * r, 20 * r) + OffsetY};
    });
}

bool TWetchCylinderProjection::UnprojectClosedForm(int count, const TModelPoint *src,
                                                   TModelPoint *dst) const
{
    CheckSphere();
    const double r = SphereRadius;
    ProjectEachPoint(count, src, dst, [&](const TModelPoint &p) {
        const double y = p.Y - OffsetY;
        // Ordinates made by Project stay below this limit; it matters for plane points more than
        // about 573 radii from the equator, where the arctangent passes 89.9 degrees.
        const double lat =
            std::clamp(std::atan(y / r) * RadiansToDegrees, -MaxLatitude, MaxLatitude);
        return TModelPoint{InverseLongitude((p.X - OffsetX) / r), lat};
    });
    return true;
}
