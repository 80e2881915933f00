#include "library/geometry/projections/cylindrical/GaussKrugerSeries.h"

#include "library/geometry/projections/InverseSolvers.h"
#include "library/geometry/projections/WorldProjection.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int MaxNewtonSteps = 30;
constexpr double NewtonTolerance = 1e-14;

} // namespace

TGaussKrugerSeries::TGaussKrugerSeries(double a, double b, double centralScale)
    : a(a), e2(1 - (b / a) * (b / a)), secondE2(e2 / (1 - e2)), k0(centralScale)
{
    const double n = (a - b) / (a + b);
    const double n2 = n * n, n3 = n2 * n, n4 = n2 * n2;
    const double scale = a / (1 + n);
    arc0 = scale * (1 + n2 / 4 + n4 / 64);
    arc2 = -scale * (1.5 * n - 3.0 / 16 * n3);
    arc4 = scale * (15.0 / 16 * n2 - 15.0 / 64 * n4);
    arc6 = -scale * 35.0 / 48 * n3;
}

// Helmert's series with the multiple angles formed from sin and cos of phi.
double TGaussKrugerSeries::MeridianArc(double phi, double s, double c) const
{
    const double s2 = 2 * s * c, c2 = c * c - s * s;
    const double s4 = 2 * s2 * c2, c4 = c2 * c2 - s2 * s2;
    const double s6 = s4 * c2 + c4 * s2;
    return arc0 * phi + arc2 * s2 + arc4 * s4 + arc6 * s6;
}

TGaussKrugerSeries::Evaluation TGaussKrugerSeries::Evaluate(double lambda, double phi) const
{
    const double s = std::sin(phi), c = std::cos(phi);
    const double t2 = (s * s) / (c * c);
    const double w = 1 - e2 * s * s;
    const double n = a / std::sqrt(w);
    const double eta2 = secondE2 * c * c;
    const double l2c2 = lambda * lambda * c * c;
    const double termA = 1 - t2 + eta2;
    const double termB = 5 - 18 * t2 + t2 * t2 + 14 * eta2 - 58 * t2 * eta2;
    const double termC = 5 - t2 + 9 * eta2 + 4 * eta2 * eta2;
    Evaluation e;
    e.X = k0 * n * c * lambda * (1 + l2c2 * termA / 6 + l2c2 * l2c2 * termB / 120);
    e.Y = k0 * (MeridianArc(phi, s, c) + n * s * c * lambda * lambda / 2 * (1 + l2c2 * termC / 12));
    e.XLambda = k0 * n * c * (1 + l2c2 * termA / 2 + l2c2 * l2c2 * termB / 24);
    e.YLambda = k0 * n * s * c * lambda * (1 + l2c2 * termC / 6);
    e.IsometricSlope = (1 - e2) / (w * c);
    return e;
}

TModelPoint TGaussKrugerSeries::Forward(double lambda, double phi) const
{
    const Evaluation e =
        Evaluate(std::clamp(lambda, -QuarterPi, QuarterPi), std::clamp(phi, -HalfPi, HalfPi));
    return {e.X, e.Y};
}

TModelPoint TGaussKrugerSeries::Inverse(double x, double y) const
{
    const auto arc = [&](double phi) { return k0 * MeridianArc(phi, std::sin(phi), std::cos(phi)); };
    const auto arcSlope = [&](double phi) {
        const double s = std::sin(phi);
        return k0 * a * (1 - e2) / std::pow(1 - e2 * s * s, 1.5);
    };
    double phi = SolveIncreasing(arc, arcSlope, y, -HalfPi, HalfPi, y / (k0 * arc0));
    double lambda = 0;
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
        lambda = std::clamp(lambda + dLambda, -QuarterPi, QuarterPi);
        phi = std::clamp(phi + dPhi, -HalfPi, HalfPi);
        if (std::abs(dLambda) + std::abs(dPhi) < NewtonTolerance)
            break;
    }
    return {lambda, phi};
}
