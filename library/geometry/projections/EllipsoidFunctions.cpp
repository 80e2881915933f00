/*
 * Evaluates ellipsoid quantities one call at a time, keeping nothing between calls. The functions
 * that take degrees scale by Radians and then use a radian form or a series object; the inverses
 * scale their result back to degrees. The authalic and meridian arc functions build their series
 * object anew on each call, so a loop over many points on one ellipsoid saves work by holding that
 * object itself.
 */
#include "library/geometry/projections/EllipsoidFunctions.h"

#include "library/geometry/projections/AuthalicSeries.h"
#include "library/geometry/projections/MeridianArc.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double Radians = std::numbers::pi / 180;

} // namespace

double EccentricitySquared(double a, double b)
{
    const double ratio = b / a;
    // A sphere (a equal to b) gives 0; b above a gives a negative value, whose root in
    // Eccentricity is NaN.
    return 1 - ratio * ratio;
}

double Eccentricity(double a, double b)
{
    return std::sqrt(EccentricitySquared(a, b));
}

double PrimeVerticalRadius(double lat, double a, double b)
{
    const double s = std::sin(lat * Radians);
    // At the equator this is a; at a pole the root is b / a, so the radius grows to a * a / b.
    return a / std::sqrt(1 - EccentricitySquared(a, b) * s * s);
}

double ParallelRadiusRadians(double phi, double a, double b)
{
    const double s = std::sin(phi);
    return a / std::sqrt(1 - EccentricitySquared(a, b) * s * s) * std::cos(phi);
}

double ParallelRadius(double lat, double a, double b)
{
    return ParallelRadiusRadians(lat * Radians, a, b);
}

double IsometricLatitudeFunction(double lat, double a, double b)
{
    return IsometricLatitudeFunctionRadians(lat * Radians, Eccentricity(a, b));
}

double IsometricLatitudeFunctionRadians(double phi, double e)
{
    // tan(pi/4 + psi/2)^e = ((1 + e sin phi) / (1 - e sin phi))^(e/2): one tangent fewer.
    const double es = e * std::sin(phi);
    constexpr double quarter = std::numbers::pi / 4;
    return std::tan(quarter + phi / 2) * std::pow((1 - es) / (1 + es), e / 2);
}

double IsometricLatitudeRadians(double phi, double e)
{
    // tan(pi/4 + phi/2) is (1 + sin phi) / cos phi = cos phi / (1 - sin phi); each form keeps
    // its digits in its own hemisphere.
    const double s = std::sin(phi), c = std::cos(phi);
    // Near the south pole 1 + s would subtract nearly equal numbers, and near the north pole 1 - s
    // would.
    const double tangent = s >= 0 ? (1 + s) / c : c / (1 - s);
    // The atanh term is the logarithm of the power factor in IsometricLatitudeFunctionRadians,
    // with its sign turned.
    return std::log(tangent) - e * std::atanh(e * s);
}

double AuthalicFunction(double lat, double a, double b)
{
    return TAuthalicSeries(a, b).Value(std::sin(lat * Radians));
}

double MeridianArcLengthRadians(double phi, double a, double b)
{
    return TMeridianArc(a, b).Length(phi);
}

// The angle is still needed beside its sine and cosine, because the series has a term linear in
// phi; all three must describe the same angle.
double MeridianArcLengthSinCos(double phi, double sinPhi, double cosPhi, double a, double b)
{
    return TMeridianArc(a, b).Length(phi, sinPhi, cosPhi);
}

double MeridianArcLength(double lat, double a, double b)
{
    return MeridianArcLengthRadians(lat * Radians, a, b);
}

double MeridianArcLatitude(double arc, double a, double b)
{
    return TMeridianArcInverse(a, b).Latitude(arc) * (180 / std::numbers::pi);
}

double InverseIsometricLatitudeFunction(double u, double a, double b)
{
    // The conformal latitude chi of the sphere, then the series of the latitude in e^2 up to
    // e^8 (its remainder is below 1e-13 radians for the Earth's ellipsoids).
    const double chi = 2 * std::atan(u) - std::numbers::pi / 2;
    const double e2 = EccentricitySquared(a, b);
    const double e4 = e2 * e2, e6 = e4 * e2, e8 = e4 * e4;
    const double s2 = std::sin(2 * chi), c2 = std::cos(2 * chi);
    // The higher multiples come from the angle addition formulas, so one sine and one cosine call
    // serve all four terms.
    const double s4 = 2 * s2 * c2, c4 = 1 - 2 * s2 * s2;
    const double s6 = s4 * c2 + c4 * s2, c6 = c4 * c2 - s4 * s2;
    const double s8 = s6 * c2 + c6 * s2;
    // The term in sin 2k chi starts at e^2k, which is why a series cut at e^8 ends with sin 8 chi.
    // For u = 1, chi and all the sines are 0 to rounding, and so is the latitude.
    const double phi = chi + (e2 / 2 + 5 * e4 / 24 + e6 / 12 + 13 * e8 / 360) * s2 +
                       (7 * e4 / 48 + 29 * e6 / 240 + 811 * e8 / 11520) * s4 +
                       (7 * e6 / 120 + 81 * e8 / 1120) * s6 + 4279 * e8 / 161280 * s8;
    return phi * (180 / std::numbers::pi);
}

double AuthalicLatitude(double value, double a, double b)
{
    return TAuthalicSeries(a, b).Latitude(value) * (180 / std::numbers::pi);
}
