#pragma once

// The cone angle E of the equal-area polyconic projection: E - o sin E = c with 0 <= o < 1,
// solved without iterating. Markley's starter gives E within 3e-4 from a cubic, and one
// fifth-order correction at the start brings it to rounding, so the start's sine and cosine
// are the only ones evaluated. The two steps are apart so that a loop over many points can run
// each over all of them: one point's steps form a long chain of dependent operations that the
// processor overlaps only across points.

#include "library/geometry/projections/polyconic/QuarterTurnSine.h"

#include <algorithm>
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

// x^(-1/3) for x > 0 within 3e-6: the exponent divided by -3 in the bits gives y within 4%,
// and with y^3 x = 1 + v the binomial series of (1 + v)^(-1/3) to v^4 corrects it. The start
// needs no more.
inline double InverseCubeRoot(double x)
{
    const std::uint64_t bits = 0x553ef0ff289dd796 - std::bit_cast<std::uint64_t>(x) / 3;
    const double y = std::bit_cast<double>(bits);
    const double v = x * y * (y * y) - 1, v2 = v * v;
    return y * ((1 - v * (1.0 / 3)) + v2 * ((2.0 / 9 - v * (14.0 / 81)) + v2 * (35.0 / 243)));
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
// equation into. p = 1 - o is passed apart: near the equator o is within rounding of 1; so is
// 1 / (1 + o), which a loop over points may take from a division it shares.
inline double ConeAngleStart(double o, double p, double c, double inverseOnePlusO)
{
    using ConeAngleDetail::Pi;
    const double m = std::abs(c);
    constexpr double inverseDenominator = 1 / (Pi * Pi - 6);
    const double alpha = (3 * Pi * Pi + 1.6 * Pi * (Pi - m) * inverseOnePlusO) * inverseDenominator;
    const double d = 3 * p + alpha * o;
    const double q = 2 * alpha * d * p - m * m;
    const double r = 3 * alpha * d * (d - p) * m + m * m * m;
    const double t = r + std::sqrt(q * q * q + r * r);
    // t^(2/3); t > 0 as p > 0.
    const double w = t * ConeAngleDetail::InverseCubeRoot(t);
    const double denominator = w * w + w * q + q * q;
    // The root lies within 0..pi, and the half-angle series serve that range only.
    return std::min((2 * r * w + m * denominator) / (d * denominator), Pi);
}

// The start's sine and 1 - cos, and the correction that takes the start to the root.
struct TConeAngleStep
{
    double SinStart;
    double LessCosStart;
    double Correction;
};

// The correction at the start e for |c| (c reduced).
inline TConeAngleStep ConeAngleStep(double o, double p, double c, double e)
{
    using namespace ConeAngleDetail;
    // The half angle, within 0..pi/2, gives 1 - cos E without cancellation.
    const TQuarterTurnSine half = SineAndLessCosine(e / 2);
    const double sinE = 2 * half.Sin * (1 - half.LessCos), lessCosE = 2 * half.Sin * half.Sin;
    // Near the equator o is within rounding of 1 and E small: E - o sin E, a difference of
    // nearly equal terms, is then taken as p E + o (E - sin E) with the latter by its series.
    const double m = std::abs(c);
    const double f0 = p < 1e-2 && e < 0.25 ? p * e + o * SmallAngleLessSine(e) - m
                                           : e - o * sinE - m;
    const double f2 = o * sinE;
    return {sinE, lessCosE, RootCorrection(f0, p + o * lessCosE, f2, o * (1 - lessCosE), -f2)};
}

// The root for c (reduced): sin(E + d) and 1 - cos(E + d) by the series of the small
// correction d, |d| < 3e-4 E, to the terms that stay above rounding. The root is odd in c.
inline TConeAngle ConeAngleAfterStep(const TConeAngleStep &step, double c)
{
    const double d = step.Correction, d2 = d * d;
    const double sinD = d * (1 - d2 * (1.0 / 6)), lessCosD = d2 * (1.0 / 2);
    const double sinE = step.SinStart, lessCosE = step.LessCosStart;
    return {std::copysign(sinE * (1 - lessCosD) + (1 - lessCosE) * sinD, c),
            lessCosE * (1 - lessCosD) + lessCosD + sinE * sinD};
}
