#include "library/geometry/projections/cylindrical/CassiniCylinderProjection.h"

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
        return TModelPoint{InverseLongitude(std::atan2(std::tan(x), std::cos(d)), CentralMeridian),
                           std::asin(std::sin(d) * std::cos(x)) * RadiansToDegrees};
    });
    return true;
}
