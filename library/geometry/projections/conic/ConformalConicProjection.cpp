/*
 * Builds a conformal cone from spherical tangent formulas, taking from the ellipsoid only the
 * prime vertical radius at the standard parallel. The scale factor enters through c and the polar
 * radius, and the two mappings capture their constants by value.
 */
#include "library/geometry/projections/conic/ConformalConicProjection.h"

#include "library/geometry/projections/EllipsoidFunctions.h"

#include <algorithm>
#include <cmath>

ROAD_DEFINE_PROJECTION_CLASS(TConformalConicProjection)

TConformalConicProjection::TConformalConicProjection()
{
    HasPolarRadius = true;
    HasStandardParallel = true;
    HasCentralMeridian = true;
    HasScaleFactor = true;
}

void TConformalConicProjection::GetInfo(TProjectionInfo &info)
{
    info = {QStringLiteral("Равноугольная"), QStringLiteral("Равноугольная коническая проекция."),
            1500};
}

TCone TConformalConicProjection::MakeCone() const
{
    CheckEllipsoid();
    // A standard parallel that is not north of the equator stands for 45 degrees.
    const double lat0 = StandardParallel > 0 ? std::min(StandardParallel, 89.999) : 45;
    const double alpha = std::sin(lat0 * DegreesToRadians);
    const double c = ScaleFactor * PrimeVerticalRadius(lat0, EllipsoidA, EllipsoidB) *
                     std::cos(lat0 * DegreesToRadians);
    // Bounds the radius, which runs to infinity towards the south pole. For lat0 = 30 degrees
    // alpha is 0.5, so the bound is reached where the tangent is 1/16, at about -82.9 degrees;
    // latitudes south of that share one arc and return as -82.9.
    const double limit = 4 * c;
    // The polar radius is stretched here because c already contains the scale factor; both must
    // stay in one scale.
    return {alpha, ScaleFactor * PolarRadius,
            [=](double lat) {
                const double phi = std::clamp(lat, -89.999, 89.999) * DegreesToRadians;
                const double rho = c * std::pow(std::tan(QuarterPi + phi / 2), -alpha);
                // A NaN latitude fails the comparison with 0 and so ends on the outer arc.
                if (!std::isfinite(rho))
                    return lat > 0 ? 0.0 : limit;
                return std::min(rho, limit);
            },
            [=](double rho) {
                // A radius of 0 makes the power infinite and the arctangent 90 degrees, which
                // correctly yields the north pole; rho = c yields the equator.
                return (2 * std::atan(std::pow(rho / c, -1 / alpha)) - HalfPi) * RadiansToDegrees;
            }};
}
