/*
 * Builds an equal-area cone of the sphere straight from two control values instead of standard
 * parallels. MakeCone copies the parameters into locals captured by value, so a finished cone does
 * not follow later changes to the projection.
 */
#include "library/geometry/projections/conic/AuthalicConicProjection.h"

#include "library/geometry/projections/EllipsoidFunctions.h"
#include "library/geometry/projections/InverseTrigonometry.h"

#include <cmath>

ROAD_DEFINE_PROJECTION_CLASS(TAuthalicConicProjection)

TAuthalicConicProjection::TAuthalicConicProjection()
{
    UseSphere = true;
    HasCentralMeridian = true;
    HasPolarRadius = true;
    HasK = true;
    K1 = 0.1;
    // Any value above 1 keeps K2 - sin(phi) positive at every latitude.
    K2 = 2;
}

void TAuthalicConicProjection::GetInfo(TProjectionInfo &info)
{
    info = {QStringLiteral("Равновеликая"),
            QStringLiteral("Равновеликая коническая проекция. Имеет два управляющих параметра."),
            1500};
}

TCone TAuthalicConicProjection::MakeCone() const
{
    CheckSphere();
    const double r = SphereRadius, k1 = K1, k2 = K2, perSquaredRadius = k1 / (2 * r * r);
    return {k1, PolarRadius,
            [=](double lat) {
                const double rho = r * std::sqrt(2 * (k2 - std::sin(lat * DegreesToRadians)) / k1);
                // A negative radicand or a zero k1 gives no finite radius; such latitudes collapse
                // to radius 0.
                return std::isfinite(rho) ? rho : 0.0;
            },
            [=](double rho) {
                // Inverts the radius above: with k1 = 0.1 and k2 = 2, latitude 30 has rho^2 = 30
                // r^2, and 2 - 0.05 * 30 = 0.5 leads back to 30 degrees.
                return ArcSine(k2 - perSquaredRadius * rho * rho) * RadiansToDegrees;
            }};
}
