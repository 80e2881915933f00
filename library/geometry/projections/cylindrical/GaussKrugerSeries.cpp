/*
 * Converts between a longitude difference with latitude and scaled plane metres by a truncated
 * series, and inverts that same series numerically. Forward and Evaluate both start from TermsAt:
 * Forward needs just the coordinates, while Evaluate adds their partial derivatives. Inverse takes
 * a starting point from Estimate and refines it with Newton steps on Evaluate, so its result
 * answers to Forward's polynomial rather than to the separate inverse series. The coordinate
 * formulas in Forward and Evaluate have to stay identical for that round trip to hold.
 */
#include "library/geometry/projections/cylindrical/GaussKrugerSeries.h"

#include "library/geometry/projections/WorldProjection.h"

#include <algorithm>
#include <cmath>

namespace {

// Bounds the loop for targets that no clamped angles reach, where the steps need not fall below
// the tolerance.
constexpr int MaxNewtonSteps = 30;
// Radians. Newton steps converge quadratically: after a step below this the error left is
// of the order of its square.
constexpr double NewtonTolerance = 1e-7;

} // namespace

// e2 must stay declared before secondE2 in the class, since members initialise in declaration
// order; equal axes give zero for both.
TGaussKrugerSeries::TGaussKrugerSeries(double a, double b, double centralScale)
    : a(a), e2(1 - (b / a) * (b / a)), secondE2(e2 / (1 - e2)), k0(centralScale), meridian(a, b)
{
}

TGaussKrugerSeries::Terms TGaussKrugerSeries::TermsAt(double lambda, double phi) const
{
    Terms t;
    t.s = std::sin(phi);
    t.c = std::cos(phi);
    // Grows without bound towards the poles, but enters p and q multiplied by l, which carries the
    // cosine squared, so l * t2 stays at l2 times the sine squared.
    t.t2 = (t.s * t.s) / (t.c * t.c);
    t.w = 1 - e2 * t.s * t.s;
    t.n = a / std::sqrt(t.w);
    t.eta2 = secondE2 * t.c * t.c;
    t.l2 = lambda * lambda;
    t.l = t.l2 * t.c * t.c;
    t.termA = 1 - t.t2 + t.eta2;
    t.termB = 5 - 18 * t.t2 + t.t2 * t.t2 + 14 * t.eta2 - 58 * t.t2 * t.eta2;
    t.termC = 5 - t.t2 + 9 * t.eta2 + 4 * t.eta2 * t.eta2;
    t.p = 1 + t.l * t.termA * (1.0 / 6) + t.l * t.l * t.termB * (1.0 / 120);
    t.q = 1 + t.l * t.termC * (1.0 / 12);
    return t;
}

TGaussKrugerSeries::Evaluation TGaussKrugerSeries::Evaluate(double lambda, double phi) const
{
    const Terms t = TermsAt(lambda, phi);
    const double s = t.s, c = t.c, t2 = t.t2, w = t.w, n = t.n, eta2 = t.eta2, l2 = t.l2, l = t.l;
    const double termA = t.termA, termB = t.termB, termC = t.termC, p = t.p, q = t.q;
    Evaluation e;
    e.X = k0 * lambda * n * c * p;
    e.Y = k0 * (meridian.Forward().Length(phi, s, c) + l2 / 2 * n * s * c * q);
    // The 1/6 and 1/120 of p become 1/2 and 1/24, as the third and fifth powers of lambda bring
    // down 3 and 5.
    e.XLambda = k0 * n * c * (1 + l * termA / 2 + l * l * termB / 24);
    e.YLambda = k0 * lambda * n * s * c * (1 + l * termC * (1.0 / 6));
    // Derivatives by the latitude of each factor.
    const double dn = n * e2 * s * c / w;
    const double dt2 = 2 * (s / c) * (1 + t2);
    const double deta2 = -2 * secondE2 * s * c;
    const double dl = -2 * l2 * s * c;
    const double dA = -dt2 + deta2;
    const double dB = -18 * dt2 + 2 * t2 * dt2 + 14 * deta2 - 58 * (dt2 * eta2 + t2 * deta2);
    const double dC = -dt2 + 9 * deta2 + 8 * eta2 * deta2;
    const double dp =
        (dl * termA + l * dA) * (1.0 / 6) + (2 * l * dl * termB + l * l * dB) * (1.0 / 120);
    const double dq = (dl * termC + l * dC) * (1.0 / 12);
    // M = N (1 - e^2) / w, the derivative of the meridian arc by the latitude.
    const double meridianRadius = n * (1 - e2) / w;
    e.XPhi = k0 * lambda * ((dn * c - n * s) * p + n * c * dp);
    e.YPhi =
        k0 * (meridianRadius + l2 / 2 * ((dn * s * c + n * (c * c - s * s)) * q + n * s * c * dq));
    return e;
}

TModelPoint TGaussKrugerSeries::Forward(double lambda, double phi) const
{
    lambda = std::clamp(lambda, -QuarterPi, QuarterPi);
    phi = std::clamp(phi, -HalfPi, HalfPi);
    const Terms t = TermsAt(lambda, phi);
    return {k0 * lambda * t.n * t.c * t.p,
            k0 * (meridian.Forward().Length(phi, t.s, t.c) + t.l2 / 2 * t.n * t.s * t.c * t.q)};
}

TModelPoint TGaussKrugerSeries::Estimate(double x, double y) const
{
    // The central scale comes off first because the meridian arc is unscaled; d below is likewise
    // x without k0, in units of N.
    const double foot = meridian.FootpointLatitude(y / k0);
    const double s = std::sin(foot), c = std::cos(foot);
    const double t2 = (s * s) / (c * c);
    const double w = 1 - e2 * s * s;
    const double n = a / std::sqrt(w);
    const double eta2 = secondE2 * c * c;
    const double d = x / (k0 * n);
    const double d2 = d * d;
    // N tan phi / M = tan phi (1 - e^2 sin^2 phi) / (1 - e^2).
    const double ratio = s / c * w / (1 - e2);
    const double phi =
        foot -
        ratio * d2 *
            (0.5 - d2 * (5 + 3 * t2 + 10 * eta2 - 4 * eta2 * eta2 - 9 * secondE2) * (1.0 / 24));
    const double lambda =
        d *
        (1 - d2 * (1 + 2 * t2 + eta2) * (1.0 / 6) +
         d2 * d2 * (5 - 2 * eta2 + 28 * t2 - 3 * eta2 * eta2 + 8 * secondE2 + 24 * t2 * t2) *
             (1.0 / 120)) /
        c;
    return {std::clamp(lambda, -QuarterPi, QuarterPi), std::clamp(phi, -HalfPi, HalfPi)};
}

TModelPoint TGaussKrugerSeries::Inverse(double x, double y) const
{
    const TModelPoint estimate = Estimate(x, y);
    // std::clamp lets a NaN through, since both its comparisons are false, so a failed estimate
    // starts from zero on that axis.
    double lambda = std::isfinite(estimate.X) ? estimate.X : 0;
    double phi = std::isfinite(estimate.Y) ? estimate.Y : 0;
    for (int step = 0; step < MaxNewtonSteps; ++step) {
        const Evaluation e = Evaluate(lambda, phi);
        const double det = e.XLambda * e.YPhi - e.XPhi * e.YLambda;
        // The negated comparison also catches a NaN determinant, so a NaN input leaves the loop on
        // the second pass and is returned as NaN.
        if (!(std::abs(det) > 0) || !std::isfinite(det))
            break;
        const double rx = x - e.X, ry = y - e.Y;
        const double dLambda = (e.YPhi * rx - e.XPhi * ry) / det;
        const double dPhi = (e.XLambda * ry - e.YLambda * rx) / det;
        lambda = std::clamp(lambda + dLambda, -QuarterPi, QuarterPi);
        phi = std::clamp(phi + dPhi, -HalfPi, HalfPi);
        // The step is measured before clamping, so a target beyond the zone that keeps pushing
        // outward does not pass for convergence at the edge.
        if (std::abs(dLambda) + std::abs(dPhi) < NewtonTolerance)
            break;
    }
    return {lambda, phi};
}
