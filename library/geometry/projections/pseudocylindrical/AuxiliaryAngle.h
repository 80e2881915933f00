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

// Newton steps x := x - f(x) / f'(x) until a step is below 1e-15 (at most 50); a zero or
// non-finite slope stops them with the estimate reached.
template <class Function, class Slope>
double NewtonAuxiliaryAngle(double x, Function f, Slope slope)
{
    for (int step = 0; step < 50; ++step) {
        const double d = slope(x);
        if (d == 0 || !std::isfinite(d))
            break;
        const double delta = f(x) / d;
        if (!std::isfinite(delta))
            break;
        x -= delta;
        if (std::abs(delta) < 1e-15)
            break;
    }
    return x;
}
