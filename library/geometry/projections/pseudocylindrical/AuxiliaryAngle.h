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

// The value of an equation and its slope at an angle, with the angle's sine and cosine.
struct TNewtonTerms
{
    double Value;
    double Slope;
    double Sine;
    double Cosine;
};

// A solved angle with its sine and cosine.
struct TAuxiliaryAngle
{
    double Angle;
    double Sine;
    double Cosine;
};

// Newton steps x := x - f(x) / f'(x) (terms gives both) until a step is below 1e-15, at most
// 50. The steps shrink quadratically (step k+1 about step k^3 / step k-1^2), or at a multiple
// root by a constant ratio of at least 1/2, which that estimate understates by no more than
// that ratio: once the estimate of the next step is below 1e-15 that step is not taken.
// A zero or non-finite slope stops the steps with the estimate reached, and so do steps that
// no longer shrink once below 1e-12: near the poles rounding leaves them swinging about the
// root at a few units of 1e-15. The sine and cosine of the result are those of the last
// iterate turned by the last step.
template <class Terms> TAuxiliaryAngle NewtonAuxiliaryAngle(double x, Terms terms)
{
    double previous = INFINITY;
    double delta = 0;
    TNewtonTerms t{};
    for (int step = 0; step < 50; ++step) {
        t = terms(x);
        if (t.Slope == 0 || !std::isfinite(t.Slope))
            return {x, t.Sine, t.Cosine};
        delta = t.Value / t.Slope;
        if (!std::isfinite(delta))
            return {x, t.Sine, t.Cosine};
        x -= delta;
        const double size = std::abs(delta);
        const bool converged = size < 1e-15 || (std::isfinite(previous) &&
                                                size * size * size < 1e-15 * previous * previous);
        if (converged || (size < 1e-12 && size >= previous))
            break;
        previous = size;
    }
    if (std::abs(delta) < 1e-8)
        return {x, t.Sine - t.Cosine * delta, t.Cosine + t.Sine * delta};
    return {x, std::sin(x), std::cos(x)};
}
