#include "library/geometry/projections/EllipsoidFunctions.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double Radians = std::numbers::pi / 180;

} // namespace

double EccentricitySquared(double a, double b)
{
    const double ratio = b / a;
    return 1 - ratio * ratio;
}

double Eccentricity(double a, double b)
{
    return std::sqrt(EccentricitySquared(a, b));
}

double PrimeVerticalRadius(double lat, double a, double b)
{
    const double s = std::sin(lat * Radians);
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
    const double phi = lat * Radians;
    const double e = Eccentricity(a, b);
    // tan(pi/4 + psi/2)^e = ((1 + e sin phi) / (1 - e sin phi))^(e/2): one tangent fewer.
    const double es = e * std::sin(phi);
    constexpr double quarter = std::numbers::pi / 4;
    return std::tan(quarter + phi / 2) * std::pow((1 - es) / (1 + es), e / 2);
}

double AuthalicFunction(double lat, double a, double b)
{
    const double s = std::sin(lat * Radians);
    const double e2 = EccentricitySquared(a, b);
    const double s2 = s * s;
    return b * b * s * (1 + s2 * e2 * (2.0 / 3 + s2 * e2 * (3.0 / 5 + s2 * e2 * 4.0 / 7)));
}

double MeridianArcLengthRadians(double phi, double a, double b)
{
    const double n = (a - b) / (a + b);
    const double n2 = n * n;
    const double n3 = n2 * n;
    const double n4 = n2 * n2;
    return a / (1 + n) *
           ((1 + n2 / 4 + n4 / 64) * phi - (1.5 * n - 3.0 / 16 * n3) * std::sin(2 * phi) +
            (15.0 / 16 * n2 - 15.0 / 64 * n4) * std::sin(4 * phi) -
            35.0 / 48 * n3 * std::sin(6 * phi));
}

double MeridianArcLength(double lat, double a, double b)
{
    return MeridianArcLengthRadians(lat * Radians, a, b);
}
