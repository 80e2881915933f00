#include "library/geometry/projections/EllipsoidFunctions.h"

#include <algorithm>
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
    // sin 4phi and sin 6phi from the sine and cosine of 2phi.
    const double s2 = std::sin(2 * phi), c2 = std::cos(2 * phi);
    const double s4 = 2 * s2 * c2, c4 = 1 - 2 * s2 * s2;
    const double s6 = s4 * c2 + c4 * s2;
    return a / (1 + n) *
           ((1 + n2 / 4 + n4 / 64) * phi - (1.5 * n - 3.0 / 16 * n3) * s2 +
            (15.0 / 16 * n2 - 15.0 / 64 * n4) * s4 - 35.0 / 48 * n3 * s6);
}

double MeridianArcLength(double lat, double a, double b)
{
    return MeridianArcLengthRadians(lat * Radians, a, b);
}

double MeridianArcLatitude(double arc, double a, double b)
{
    const double e2 = EccentricitySquared(a, b);
    double phi = arc / a;
    for (int step = 0; step < 20; ++step) {
        const double s = std::sin(phi);
        const double meridianRadius = a * (1 - e2) / std::pow(1 - e2 * s * s, 1.5);
        const double delta = (MeridianArcLengthRadians(phi, a, b) - arc) / meridianRadius;
        phi -= delta;
        if (std::abs(delta) < 1e-15)
            break;
    }
    return phi * (180 / std::numbers::pi);
}

double AuthalicLatitude(double value, double a, double b)
{
    const double e2 = EccentricitySquared(a, b);
    // The start scales the value by the function's value at the pole.
    double phi = std::asin(std::clamp(value / AuthalicFunction(90, a, b), -1.0, 1.0));
    for (int step = 0; step < 20; ++step) {
        const double s2 = std::sin(phi) * std::sin(phi);
        const double slope =
            b * b * std::cos(phi) * (1 + s2 * e2 * (2 + s2 * e2 * (3 + s2 * e2 * 4)));
        const double delta = (AuthalicFunction(phi * (180 / std::numbers::pi), a, b) - value) / slope;
        phi = std::clamp(phi - delta, -(std::numbers::pi / 2), (std::numbers::pi / 2));
        if (!std::isfinite(phi))
            return NAN;
        if (std::abs(delta) < 1e-15)
            break;
    }
    return phi * (180 / std::numbers::pi);
}
