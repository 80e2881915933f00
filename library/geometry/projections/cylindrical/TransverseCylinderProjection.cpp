/*
 * Projects the sphere onto a cylinder touching the central meridian and inverts it with exact
 * formulas. Project clamps the angles, then forms x from a logarithm and y from an arctangent.
 * UnprojectClosedForm removes the offsets, divides by the radius and recovers both angles from the
 * hyperbolic functions of x and the sine and cosine of y.
 */
#include "library/geometry/projections/cylindrical/TransverseCylinderProjection.h"

#include <algorithm>
#include <cmath>

ROAD_DEFINE_PROJECTION_CLASS(TTransverseCylinderProjection)

TTransverseCylinderProjection::TTransverseCylinderProjection()
{
    UseSphere = true;
    HasCentralMeridian = true;
}

void TTransverseCylinderProjection::GetInfo(TProjectionInfo &info)
{
    info = {QStringLiteral("Гаусса-Ламберта"),
            QStringLiteral("Поперечно-цилиндрическая проекция Гаусса-Ламберта. Применяется для "
                           "составления карт в долготах до 90° и не полярных широтах."),
            1497};
}

void TTransverseCylinderProjection::Project(int count, const TModelPoint *src,
                                            TModelPoint *dst) const
{
    CheckSphere();
    const double r = SphereRadius;
    ProjectEachPoint(count, src, dst, [&](const TModelPoint &p) {
        // Within 45 degrees |b| stays at or below 0.7071 and cos(lam) at or above it, so the
        // logarithm stays finite and the division by cos(lam) never meets zero.
        const double lam =
            std::clamp((p.X - CentralMeridian) * DegreesToRadians, -QuarterPi, QuarterPi);
        const double phi = std::clamp(p.Y * DegreesToRadians, -HalfPi, HalfPi);
        const double b = std::cos(phi) * std::sin(lam);
        return TModelPoint{r / 2 * std::log((1 + b) / (1 - b)) + OffsetX,
                           r * std::atan(std::tan(phi) / std::cos(lam)) + OffsetY};
    });
}

bool TTransverseCylinderProjection::UnprojectClosedForm(int count, const TModelPoint *src,
                                                        TModelPoint *dst) const
{
    CheckSphere();
    const double r = SphereRadius;
    ProjectEachPoint(count, src, dst, [&](const TModelPoint &p) {
        const double x = (p.X - OffsetX) / r;
        const double d = (p.Y - OffsetY) / r;
        const double e = std::exp(x);
        // coshX is at least 1, which keeps the asin argument in its domain. For e = 1 + sqrt 2 and
        // d = 0, sinhX is 1 and atan2(1, 1) gives 45 degrees, the zone's edge.
        const double sinhX = (e - 1 / e) / 2, coshX = (e + 1 / e) / 2;
        return TModelPoint{InverseLongitude(std::atan2(sinhX, std::cos(d)), CentralMeridian),
                           std::asin(std::sin(d) / coshX) * RadiansToDegrees};
    });
    return true;
}

TWorldProjection::TLongitudeRange TTransverseCylinderProjection::GetLongitudeRange() const
{
    // Same limit as the clamp in Project.
    return AboutCentralMeridian(45);
}
