/*
 * Projects the sphere onto a transverse cylinder touching it along the central meridian. Project
 * turns latitude and longitude into two arcs, one away from that meridian and one along it, and
 * UnprojectClosedForm recovers the angles from the same arcs. GetLongitudeRange reports the zone
 * to which Project clamps, so the two limits must change together.
 */
#include "library/geometry/projections/cylindrical/CassiniCylinderProjection.h"

#include "library/geometry/projections/InverseTrigonometry.h"

#include <algorithm>
#include <cmath>

ROAD_DEFINE_PROJECTION_CLASS(TCassiniCylinderProjection)

TCassiniCylinderProjection::TCassiniCylinderProjection()
{
    UseSphere = true;
    HasCentralMeridian = true;
}

void TCassiniCylinderProjection::GetInfo(TProjectionInfo &info)
{
    info = {QStringLiteral("Кассини-Зольднера"),
            QStringLiteral("Поперечно-цилиндрическая проекция Кассини-Зольднера."), 1497};
}

void TCassiniCylinderProjection::Project(int count, const TModelPoint *src, TModelPoint *dst) const
{
    CheckSphere();
    const double r = SphereRadius;
    ProjectEachPoint(count, src, dst, [&](const TModelPoint &p) {
        // Within 45 degrees cos(lam) is at least 0.707, so the division below cannot meet zero and
        // atan keeps the sign of the latitude.
        const double lam =
            std::clamp((p.X - CentralMeridian) * DegreesToRadians, -QuarterPi, QuarterPi);
        const double phi = std::clamp(p.Y * DegreesToRadians, -HalfPi, HalfPi);
        return TModelPoint{r * std::asin(std::cos(phi) * std::sin(lam)) + OffsetX,
                           r * std::atan(std::tan(phi) / std::cos(lam)) + OffsetY};
    });
}

bool TCassiniCylinderProjection::UnprojectClosedForm(int count, const TModelPoint *src,
                                                     TModelPoint *dst) const
{
    CheckSphere();
    const double r = SphereRadius;
    ProjectEachPoint(count, src, dst, [&](const TModelPoint &p) {
        const double x = (p.X - OffsetX) / r;
        const double d = (p.Y - OffsetY) / r;
        // One sine and cosine of each give tan x as well.
        const double sinX = std::sin(x), cosX = std::cos(x);
        const double sinD = std::sin(d), cosD = std::cos(d);
        // Here tan(lam) = tan x / cos d and sin(phi) = sin d cos x. Latitude 60 at 45 degrees from
        // the meridian projects to arcs x = 20.7 and d = 67.8 degrees, and these formulas return
        // 60 and 45. The product of a sine and a cosine stays within 1, so asin needs no clamp.
        return TModelPoint{InverseLongitude(PlaneAngle(sinX / cosX, cosD), CentralMeridian),
                           std::asin(sinD * cosX) * RadiansToDegrees};
    });
    return true;
}

TWorldProjection::TLongitudeRange TCassiniCylinderProjection::GetLongitudeRange() const
{
    return AboutCentralMeridian(45);
}
