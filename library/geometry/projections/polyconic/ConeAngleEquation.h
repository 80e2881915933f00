#pragma once

// The cone angle E of the equal-area polyconic projection: E - o sin E = c with 0 <= o < 1,
// solved without iterating. Markley's starter gives E within 1e-3 from a cubic, and one
// fifth-order correction at the start brings it to rounding, so the start's sine and cosine
// are the only ones evaluated. The two steps are apart so that a loop over many points can run
// each over all of them: one point's steps form a long chain of dependent operations that the
// processor overlaps only across points.

#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>

// sin E and 1 - cos E, the latter without the cancellation of small angles.
struct TConeAngle
{
    double Sin;
    double LessCos;
};

namespace ConeAngleDetail {

constexpr double Pi = std::numbers::pi;

// x^(-1/3) for x > 0 from the exponent divided by -3 in the bits, then Newton steps without a
// division: the start is within 4%, three steps bring it within 1e-9.
inline double InverseCubeRoot(double x)
{
    double y = std::bit_cast<double>(0x553ef0ff289dd796 - std::bit_cast<std::uint64_t>(x) / 3);
    for (int step = 0; step < 3; ++step)
        y *= (4 - x * y * y * y) * (1.0 / 3);
    return y;
}

// E - sin E by its series, for E below 0.25.
inline double SmallAngleLessSine(double e)
{
    const double x = e * e;
    return e * x *
           (1.0 / 6 -
            x * (1.0 / 120 -
                 x * (1.0 / 5040 -
                      x * (1.0 / 362880 - x * (1.0 / 39916800 - x * (1.0 / 6227020800))))));
}

// The root of f0 + f1 d + f2 d^2/2 + f3 d^3/6 + f4 d^4/24 near 0 by the reversion of that
// series to fourth order: one division where a chain of high-order steps needs one each.
inline double RootCorrection(double f0, double f1, double f2, double f3, double f4)
{
    const double inverse = 1 / f1;
    const double u = f0 * inverse;
    const double a2 = f2 * inverse * (1.0 / 2), a3 = f3 * inverse * (1.0 / 6),
                 a4 = f4 * inverse * (1.0 / 24);
    return -u * (1 + u * (a2 + u * ((2 * a2 * a2 - a3) + u * (5 * a2 * (a2 * a2 - a3) + a4))));
}

} // namespace ConeAngleDetail

// c moved into -pi..pi: the equation is periodic in c with period 2 pi, and so are sin E and
// cos E of its root.
inline double ReducedConeAngleTerm(double c)
{
    return std::abs(c) <= ConeAngleDetail::Pi ? c
                                              : std::remainder(c, 2 * ConeAngleDetail::Pi);
}

// The start for |c| (c reduced) from the cubic that a rational approximation of sin E turns the
// equation into. p = 1 - o is passed apart: near the equator o is within rounding of 1.
inline double ConeAngleStart(double o, double p, double c)
{
    using ConeAngleDetail::Pi;
    const double m = std::abs(c);
    constexpr double inverseDenominator = 1 / (Pi * Pi - 6);
    const double alpha = (3 * Pi * Pi + 1.6 * Pi * (Pi - m) / (1 + o)) * inverseDenominator;
    const double d = 3 * p + alpha * o;
    const double q = 2 * alpha * d * p - m * m;
    const double r = 3 * alpha * d * (d - p) * m + m * m * m;
    const double t = r + std::sqrt(q * q * q + r * r);
    // t^(2/3); t is 0 only where m is.
    const double w = t > 0 ? t * ConeAngleDetail::InverseCubeRoot(t) : 0;
    const double denominator = w * w + w * q + q * q;
    return (2 * r * w + m * denominator) / (d * denominator);
}

// The root for c (reduced) from the start for |c|; the root is odd in c.
inline TConeAngle ConeAngleFromStart(double o, double p, double c, double e)
{
    using namespace ConeAngleDetail;
    // The half angle gives 1 - cos E without cancellation.
    const double sinHalf = std::sin(e / 2), cosHalf = std::cos(e / 2);
    const double sinE = 2 * sinHalf * cosHalf, lessCosE = 2 * sinHalf * sinHalf,
                 cosE = 1 - lessCosE;
    // Near the equator o is within rounding of 1 and E small: E - o sin E, a difference of
    // nearly equal terms, is then taken as p E + o (E - sin E) with the latter by its series.
    const double m = std::abs(c);
    const double f0 = p < 1e-2 && e < 0.25 ? p * e + o * SmallAngleLessSine(e) - m
                                           : e - o * sinE - m;
    const double f2 = o * sinE;
    const double d = RootCorrection(f0, p + o * lessCosE, f2, o * cosE, -f2);
    // sin(E + d) and 1 - cos(E + d) by the series of the small d.
    const double d2 = d * d;
    const double sinD = d * (1 - d2 * (1.0 / 6) * (1 - d2 * (1.0 / 20)));
    const double lessCosD = d2 * (1.0 / 2) * (1 - d2 * (1.0 / 12));
    return {std::copysign(sinE * (1 - lessCosD) + cosE * sinD, c),
            lessCosE * (1 - lessCosD) + lessCosD + sinE * sinD};
}
