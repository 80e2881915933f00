#pragma once

#include <cmath>

// The series that gives the first estimate of the auxiliary angle of the elliptical and
// sinusoidal pseudocylinders: T(c) = c (1/2 + 7/96 c^2 + 1/1920 c^4).
inline double AuxiliarySeries(double c)
{
    const double c2 = c * c;
    return c * (0.5 + 7.0 / 96 * c2 + c2 * c2 * (1.0 / 1920));
}

inline double AuxiliarySeriesSlope(double c)
{
    const double c2 = c * c;
    return 0.5 + 21.0 / 96 * c2 + c2 * c2 * (5.0 / 1920);
}

// The value of an equation and its slope at one point.
struct TNewtonTerms
{
    double Value;
    double Slope;
};

// Newton steps x := x - f(x) / f'(x) (terms gives both) until a step is below 1e-15, at most
// 50. Newton steps shrink quadratically (step k+1 about step k^3 / step k-1^2), or at a
// multiple root by a constant ratio of at least 1/2, which that estimate understates by no
// more than that ratio: once the estimate of the next step is below 1e-16 the iteration has
// converged and that step is not taken.
// A zero or non-finite slope stops the steps with the estimate reached, and so do steps that
// no longer shrink once below 1e-12: near the poles rounding leaves them swinging about the
// root at a few units of 1e-15.
template <class Terms>
double NewtonAuxiliaryAngle(double x, Terms terms)
{
    double previous = INFINITY;
    for (int step = 0; step < 50; ++step) {
        const TNewtonTerms t = terms(x);
        if (t.Slope == 0 || !std::isfinite(t.Slope))
            break;
        const double delta = t.Value / t.Slope;
        if (!std::isfinite(delta))
            break;
        x -= delta;
        const double size = std::abs(delta);
        if (size < 1e-15 || (std::isfinite(previous) && size * size * size < 1e-16 * previous * previous) ||
            (size < 1e-12 && size >= previous))
            break;
        previous = size;
    }
    return x;
}
