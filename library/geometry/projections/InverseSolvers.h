#pragma once

#include <cmath>

// Root finding for the closed-form-like inverses of the map projections.

template <class Function, class Derivative>
double SolveIncreasingBetween(Function f, Derivative derivative, double value, double lo, double hi,
                              double valueAtLo, double valueAtHi, double guess);

// The x in [lo, hi] where the increasing function f reaches value: Newton steps from guess
// with the given derivative, falling back to bisection whenever a step leaves the bracket.
// Values beyond f(lo) or f(hi) give lo or hi.
template <class Function, class Derivative>
double SolveIncreasing(Function f, Derivative derivative, double value, double lo, double hi,
                       double guess)
{
    return SolveIncreasingBetween(f, derivative, value, lo, hi, f(lo), f(hi), guess);
}

// The same with f(lo) and f(hi) known.
template <class Function, class Derivative>
double SolveIncreasingBetween(Function f, Derivative derivative, double value, double lo, double hi,
                              double valueAtLo, double valueAtHi, double guess)
{
    if (!(value > valueAtLo))
        return lo;
    if (!(value < valueAtHi))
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
