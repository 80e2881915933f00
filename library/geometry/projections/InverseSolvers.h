#pragma once

#include <cmath>

// Root finding for the closed-form-like inverses of the map projections.

// The x in [lo, hi] where the increasing function f reaches value: Newton steps from guess
// with the given derivative, falling back to bisection whenever a step leaves the bracket.
// Values beyond f(lo) or f(hi) give lo or hi.
template <class Function, class Derivative>
double SolveIncreasing(Function f, Derivative derivative, double value, double lo, double hi,
                       double guess)
{
    if (!(value > f(lo)))
        return lo;
    if (!(value < f(hi)))
        return hi;
    double x = guess > lo && guess < hi ? guess : (lo + hi) / 2;
    for (int iteration = 0; iteration < 100; ++iteration) {
        const double fx = f(x) - value;
        if (fx == 0)
            return x;
        if (fx < 0)
            lo = x;
        else
            hi = x;
        const double slope = derivative(x);
        double next = slope > 0 ? x - fx / slope : NAN;
        if (!(next > lo && next < hi))
            next = (lo + hi) / 2;
        if (std::abs(next - x) <= 1e-15 * (1 + std::abs(x)))
            return next;
        x = next;
    }
    return x;
}
