#include "library/geometry/projections/EllipsoidFunctions.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double Radians = std::numbers::pi / 180;

// Helmert's series of the meridian arc from the sine s2 and cosine c2 of 2phi.
double HelmertArc(double phi, double s2, double c2, double a, double b)
{
    const double n = (a - b) / (a + b);
    const double n2 = n * n;
    const double n3 = n2 * n;
    const double n4 = n2 * n2;
    // sin 4phi and sin 6phi from the sine and cosine of 2phi.
    const double s4 = 2 * s2 * c2, c4 = 1 - 2 * s2 * s2;
    const double s6 = s4 * c2 + c4 * s2;
    return a / (1 + n) *
           ((1 + n2 / 4 + n4 / 64) * phi - (1.5 * n - 3.0 / 16 * n3) * s2 +
            (15.0 / 16 * n2 - 15.0 / 64 * n4) * s4 - 35.0 / 48 * n3 * s6);
}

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
    return IsometricLatitudeFunctionRadians(lat * Radians, Eccentricity(a, b));
}

double IsometricLatitudeFunctionRadians(double phi, double e)
{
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
    return HelmertArc(phi, std::sin(2 * phi), std::cos(2 * phi), a, b);
}

double MeridianArcLengthSinCos(double phi, double sinPhi, double cosPhi, double a, double b)
{
    return HelmertArc(phi, 2 * sinPhi * cosPhi, (cosPhi - sinPhi) * (cosPhi + sinPhi), a, b);
}

double MeridianArcLength(double lat, double a, double b)
{
    return MeridianArcLengthRadians(lat * Radians, a, b);
}

double MeridianArcLatitude(double arc, double a, double b)
{
    // The footpoint series in n, the inverse of Helmert's series up to terms of n^5.
    const double n = (a - b) / (a + b);
    const double n2 = n * n, n3 = n2 * n, n4 = n2 * n2;
    const double mu = arc * (1 + n) / (a * (1 + n2 / 4 + n4 / 64));
    const double s2 = std::sin(2 * mu), c2 = std::cos(2 * mu);
    const double s4 = 2 * s2 * c2, c4 = 1 - 2 * s2 * s2;
    const double s6 = s4 * c2 + c4 * s2, c6 = c4 * c2 - s4 * s2;
    const double s8 = s6 * c2 + c6 * s2;
    double phi = mu + (1.5 * n - 27.0 / 32 * n3) * s2 + (21.0 / 16 * n2 - 55.0 / 32 * n4) * s4 +
                 151.0 / 96 * n3 * s6 + 1097.0 / 512 * n4 * s8;
    // One Newton step on Helmert's arc removes the rest.
    const double e2 = EccentricitySquared(a, b);
    const double s = std::sin(phi);
    const double w = 1 - e2 * s * s;
    phi -= (MeridianArcLengthRadians(phi, a, b) - arc) * w * std::sqrt(w) / (a * (1 - e2));
    return phi * (180 / std::numbers::pi);
}

double InverseIsometricLatitudeFunction(double u, double a, double b)
{
    // The conformal latitude chi of the sphere, then the series of the latitude in e^2 up to
    // e^8 (its remainder is below 1e-13 radians for the Earth's ellipsoids).
    const double chi = 2 * std::atan(u) - std::numbers::pi / 2;
    const double e2 = EccentricitySquared(a, b);
    const double e4 = e2 * e2, e6 = e4 * e2, e8 = e4 * e4;
    const double s2 = std::sin(2 * chi), c2 = std::cos(2 * chi);
    const double s4 = 2 * s2 * c2, c4 = 1 - 2 * s2 * s2;
    const double s6 = s4 * c2 + c4 * s2, c6 = c4 * c2 - s4 * s2;
    const double s8 = s6 * c2 + c6 * s2;
    const double phi = chi + (e2 / 2 + 5 * e4 / 24 + e6 / 12 + 13 * e8 / 360) * s2 +
                       (7 * e4 / 48 + 29 * e6 / 240 + 811 * e8 / 11520) * s4 +
                       (7 * e6 / 120 + 81 * e8 / 1120) * s6 + 4279 * e8 / 161280 * s8;
    return phi * (180 / std::numbers::pi);
}

double AuthalicLatitude(double value, double a, double b)
{
    // The authalic latitude beta and its series in e^2 start within 1e-9 of the root; Newton
    // steps on the series of the authalic function finish.
    const double e2 = EccentricitySquared(a, b);
    const double e4 = e2 * e2, e6 = e4 * e2;
    const double beta = std::asin(std::clamp(value / AuthalicFunction(90, a, b), -1.0, 1.0));
    // On the sphere the authalic latitude is the latitude.
    if (e2 == 0)
        return beta * (180 / std::numbers::pi);
    const double s2 = std::sin(2 * beta), c2 = std::cos(2 * beta);
    const double s4 = 2 * s2 * c2, c4 = 1 - 2 * s2 * s2;
    const double s6 = s4 * c2 + c4 * s2;
    double phi = beta + (e2 / 3 + 31 * e4 / 180 + 517 * e6 / 5040) * s2 +
                 (23 * e4 / 360 + 251 * e6 / 3780) * s4 + 761 * e6 / 45360 * s6;
    constexpr double halfPi = std::numbers::pi / 2;
    for (int step = 0; step < 10; ++step) {
        const double sinPhi = std::sin(phi), s2phi = sinPhi * sinPhi;
        const double slope =
            b * b * std::cos(phi) * (1 + s2phi * e2 * (2 + s2phi * e2 * (3 + s2phi * e2 * 4)));
        const double delta =
            (AuthalicFunction(phi * (180 / std::numbers::pi), a, b) - value) / slope;
        if (!std::isfinite(delta))
            break;
        phi = std::clamp(phi - delta, -halfPi, halfPi);
        if (!(std::abs(delta) > 1e-13))
            break;
    }
    return phi * (180 / std::numbers::pi);
}
