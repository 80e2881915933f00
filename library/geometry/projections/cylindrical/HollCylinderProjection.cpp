/*
 * Draws parallels at a height proportional to the tangent of half the latitude, with longitudes
 * scaled by the cosine of the standard parallel. UnprojectClosedForm divides by those same factors
 * and takes twice the arctangent, so both methods must compute c0 alike.
 */
#include "library/geometry/projections/cylindrical/HollCylinderProjection.h"

#include <cmath>

ROAD_DEFINE_PROJECTION_CLASS(THollCylinderProjection)

THollCylinderProjection::THollCylinderProjection()
{
    UseSphere = true;
    HasStandardParallel = true;
}

void THollCylinderProjection::GetInfo(TProjectionInfo &info)
{
    info = {QStringLiteral("Голла"),
            QStringLiteral("Перспективно-цилиндрическая проекция Голла. При значении стандартной "
                           "параллели 30° применялась в Большом Советском атласе Мира (БСАМ)."),
            1491};
}

void THollCylinderProjection::Project(int count, const TModelPoint *src, TModelPoint *dst) const
{
    CheckSphere();
    const double r = SphereRadius;
    const double c0 = std::cos(StandardParallel * DegreesToRadians);
    ProjectEachPoint(count, src, dst, [&](const TModelPoint &p) {
        const double phi = p.Y * DegreesToRadians;
        // For a standard parallel of 30 degrees c0 is 0.8660: latitude 30 gives 1.8660 * tan 15 =
        // 0.5 radii, and the pole a finite 1.8660 radii.
        return TModelPoint{r * c0 * p.X * DegreesToRadians + OffsetX,
                           r * (1 + c0) * std::tan(phi / 2) + OffsetY};
    });
}

bool THollCylinderProjection::UnprojectClosedForm(int count, const TModelPoint *src,
                                                  TModelPoint *dst) const
{
    CheckSphere();
    const double r = SphereRadius;
    // The longitude is divided by c0, which tends to zero as the standard parallel nears a pole.
    const double c0 = std::cos(StandardParallel * DegreesToRadians);
    ProjectEachPoint(count, src, dst, [&](const TModelPoint &p) {
        const double y = p.Y - OffsetY;
        return TModelPoint{InverseLongitude((p.X - OffsetX) / (r * c0)),
                           2 * std::atan(y / (r * (1 + c0))) * RadiansToDegrees};
    });
    return true;
}
