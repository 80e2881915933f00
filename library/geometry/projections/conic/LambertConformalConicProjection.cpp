/*
 * Builds a conformal cone from one standard parallel, with radii that stay finite over the whole
 * globe. MakeCone derives alpha, c and a radius limit once, and the radius function captures them
 * by value. Northern cones have positive radii, southern ones negative, so each limit is chosen by
 * hemisphere.
 */
#include "library/geometry/projections/conic/LambertConformalConicProjection.h"

#include "library/geometry/projections/EllipsoidFunctions.h"

#include <algorithm>
#include <cmath>

ROAD_DEFINE_PROJECTION_CLASS(TLambertConformalConicProjection)

TLambertConformalConicProjection::TLambertConformalConicProjection()
{
    HasCentralMeridian = true;
    HasStandardParallel = true;
}

void TLambertConformalConicProjection::GetInfo(TProjectionInfo &info)
{
    info = {QStringLiteral("Ламберта"),
            QStringLiteral("Равноугольная коническая проекция Ламберта."), 1500};
}

TCone TLambertConformalConicProjection::MakeCone() const
{
    CheckEllipsoid();
    const double a = EllipsoidA, b = EllipsoidB;
    // The cotangent below grows without bound at the equator, so a parallel within 0.001 degrees
    // of it is replaced by 45, where c equals the prime vertical radius.
    const double lat0 = std::abs(StandardParallel) < 0.001 ? 45 : StandardParallel;
    const double alpha = std::sin(lat0 * DegreesToRadians);
    const double c = PrimeVerticalRadius(lat0, a, b) / std::tan(lat0 * DegreesToRadians);
    const bool north = lat0 > 0;
    double cap = c * std::pow(IsometricLatitudeFunction(north ? -85 : 85, a, b), -alpha);
    if (!std::isfinite(cap))
        cap = c;
    // The apex lies at the pole of the standard parallel's hemisphere, the cap towards the other:
    // U below 1e-8 lies on the cap of a northern cone, U beyond 1e12 at its apex.
    const double e = Eccentricity(a, b);
    const double capLog = std::log(1e-8), apexLog = std::log(1e12);
    return {alpha, c,
            [=](double lat) {
                const double logU = IsometricLatitudeRadians(lat * DegreesToRadians, e);
                if (logU < capLog)
                    return north ? cap : 0.0;
                // The negated test also catches NaN, which passes the comparison above as false.
                if (!(logU <= apexLog))
                    return north ? 0.0 : cap;
                const double rho = c * std::exp(-alpha * logU);
                if (!std::isfinite(rho))
                    return (north ? lat > 0 : lat < 0) ? 0.0 : cap;
                // For a southern cone rho and cap are both negative, so max is what keeps the
                // magnitude of rho within that of cap.
                return north ? std::min(rho, cap) : std::max(rho, cap);
            },
            ConformalConeLatitude(*this, alpha, c)};
}
