#include "library/geometry/projections/cylindrical/KruegerSeries.h"

#include "library/geometry/projections/WorldProjection.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double MaxLambda = std::numbers::pi / 3;
constexpr int MaxNewtonSteps = 30;
constexpr double NewtonTolerance = 1e-14;

} // namespace

TKruegerSeries::TKruegerSeries(double a, double b) : n((a - b) / (a + b))
{
    const double n2 = n * n, n3 = n2 * n;
    ar = a * (1 + n2 / 4 + n2 * n2 / 64) / (1 + n);
    b1 = -(2 * n - 2.0 / 3 * n2 - 4.0 / 3 * n3);
    b2 = 5.0 / 3 * n2 - 16.0 / 15 * n3;
    b3 = -26.0 / 15 * n3;
    a1 = n / 2 - 2.0 / 3 * n2 + 5.0 / 16 * n3;
    a2 = 13.0 / 48 * n2 - 3.0 / 5 * n3;
    a3 = 61.0 / 240 * n3;
}

TKruegerSeries::Evaluation TKruegerSeries::Evaluate(double lambda, double phi) const
{
    const double chi = phi + b1 * std::sin(2 * phi) + b2 * std::sin(4 * phi) + b3 * std::sin(6 * phi);
    const double sinChi = std::sin(chi), cosChi = std::cos(chi);
    const double sinLambda = std::sin(lambda), cosLambda = std::cos(lambda);
    const double xi = std::atan2(sinChi, cosChi * cosLambda);
    const double v = sinLambda * cosChi;
    const double eta = 0.5 * std::log((1 + v) / (1 - v));
    // Hyperbolic functions of 2, 4 and 6 eta' from v; circular ones of 2, 4, 6 xi'.
    const double sh2 = 2 * v / (1 - v * v), ch2 = (1 + v * v) / (1 - v * v);
    const double sh4 = 2 * sh2 * ch2, ch4 = ch2 * ch2 + sh2 * sh2;
    const double sh6 = sh4 * ch2 + ch4 * sh2, ch6 = ch4 * ch2 + sh4 * sh2;
    const double s2 = std::sin(2 * xi), c2 = std::cos(2 * xi);
    const double s4 = 2 * s2 * c2, c4 = c2 * c2 - s2 * s2;
    const double s6 = s4 * c2 + c4 * s2, c6 = c4 * c2 - s4 * s2;
    Evaluation e;
    e.X = ar * (eta + a1 * c2 * sh2 + a2 * c4 * sh4 + a3 * c6 * sh6);
    e.Y = ar * (xi + a1 * s2 * ch2 + a2 * s4 * ch4 + a3 * s6 * ch6);
    // Z = Y + iX is an analytic function of zeta = xi' + i eta'; dZ/dlambda is Z'(zeta) times
    // dzeta/dlambda.
    const double p = 2 * a1 * c2 * ch2 + 4 * a2 * c4 * ch4 + 6 * a3 * c6 * ch6;
    const double q = -(2 * a1 * s2 * sh2 + 4 * a2 * s4 * sh4 + 6 * a3 * s6 * sh6);
    const double xiLambda = sinChi * cosChi * sinLambda /
                            (sinChi * sinChi + cosChi * cosChi * cosLambda * cosLambda);
    const double etaLambda = cosLambda * cosChi / (1 - v * v);
    e.YLambda = ar * ((1 + p) * xiLambda - q * etaLambda);
    e.XLambda = ar * ((1 + p) * etaLambda + q * xiLambda);
    const double chiSlope =
        1 + 2 * b1 * std::cos(2 * phi) + 4 * b2 * std::cos(4 * phi) + 6 * b3 * std::cos(6 * phi);
    e.IsometricSlope = chiSlope / cosChi;
    return e;
}

TModelPoint TKruegerSeries::Forward(double lambda, double phi) const
{
    const Evaluation e =
        Evaluate(std::clamp(lambda, -MaxLambda, MaxLambda), std::clamp(phi, -HalfPi, HalfPi));
    return {e.X, e.Y};
}

TModelPoint TKruegerSeries::Inverse(double x, double y) const
{
    // The spherical transverse Mercator's inverse on the rectifying sphere as the start.
    const double xi = y / ar, eta = x / ar;
    double lambda = std::clamp(std::atan2(std::sinh(eta), std::cos(xi)), -MaxLambda, MaxLambda);
    const double chi = std::asin(std::clamp(std::sin(xi) / std::cosh(eta), -1.0, 1.0));
    double phi = std::clamp(chi + 2 * n * std::sin(2 * chi), -HalfPi, HalfPi);
    for (int step = 0; step < MaxNewtonSteps; ++step) {
        const Evaluation e = Evaluate(lambda, phi);
        const double xPhi = -e.YLambda * e.IsometricSlope;
        const double yPhi = e.XLambda * e.IsometricSlope;
        const double det = e.XLambda * yPhi - xPhi * e.YLambda;
        if (!(std::abs(det) > 0) || !std::isfinite(det))
            break;
        const double rx = x - e.X, ry = y - e.Y;
        const double dLambda = (yPhi * rx - xPhi * ry) / det;
        const double dPhi = (e.XLambda * ry - e.YLambda * rx) / det;
        lambda = std::clamp(lambda + dLambda, -MaxLambda, MaxLambda);
        phi = std::clamp(phi + dPhi, -HalfPi, HalfPi);
        if (std::abs(dLambda) + std::abs(dPhi) < NewtonTolerance)
            break;
    }
    return {lambda, phi};
}
