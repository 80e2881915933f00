#pragma once

#include "library/core/geometry/GeometryTypes.h"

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
//
// The iteration is an object so that those of two points can run side by side: their
// independent sine and cosine evaluations then overlap in the processor.
template <class Terms> class TNewtonIteration
{
public:
    TNewtonIteration(double start, Terms terms) : x(start), terms(terms) {}
    // An iteration that has nothing left to do.
    static TNewtonIteration Solved(const TAuxiliaryAngle &angle, Terms terms)
    {
        TNewtonIteration solved(angle.Angle, terms);
        solved.done = solved.stopped = true;
        solved.t.Sine = angle.Sine;
        solved.t.Cosine = angle.Cosine;
        return solved;
    }

    bool Done() const { return done; }

    void Step()
    {
        if (done)
            return;
        t = terms(x);
        if (t.Slope == 0 || !std::isfinite(t.Slope) || !std::isfinite(t.Value / t.Slope)) {
            done = stopped = true;
            return;
        }
        delta = t.Value / t.Slope;
        x -= delta;
        const double size = std::abs(delta);
        const bool converged = size < 1e-15 || (std::isfinite(previous) &&
                                                size * size * size < 1e-15 * previous * previous);
        done = converged || (size < 1e-12 && size >= previous) || ++steps == 50;
        previous = size;
    }

    TAuxiliaryAngle Result() const
    {
        if (stopped)
            return {x, t.Sine, t.Cosine};
        if (std::abs(delta) < 1e-8)
            return {x, t.Sine - t.Cosine * delta, t.Cosine + t.Sine * delta};
        return {x, std::sin(x), std::cos(x)};
    }

private:
    double x;
    Terms terms;
    TNewtonTerms t{};
    double delta = 0;
    double previous = INFINITY;
    int steps = 0;
    bool done = false;
    // Ended without a step (no usable slope, or solved from the start): t belongs to x.
    bool stopped = false;
};

template <class Terms> TAuxiliaryAngle NewtonAuxiliaryAngle(double x, Terms terms)
{
    TNewtonIteration<Terms> iteration(x, terms);
    while (!iteration.Done())
        iteration.Step();
    return iteration.Result();
}

// Projects the points two at a time: begin gives a point's Newton iteration, finish its
// projected point from the solved angle. Both points are read before either is written, so
// source and destination may be the same array.
template <class Begin, class Finish>
void ProjectEachPointInPairs(int count, const TModelPoint *src, TModelPoint *dst, Begin begin,
                             Finish finish)
{
    int i = 0;
    for (; i + 1 < count; i += 2) {
        const TModelPoint first = src[i], second = src[i + 1];
        auto a = begin(first);
        auto b = begin(second);
        while (!a.Done() || !b.Done()) {
            a.Step();
            b.Step();
        }
        dst[i] = finish(first, a.Result());
        dst[i + 1] = finish(second, b.Result());
    }
    if (i < count) {
        const TModelPoint last = src[i];
        auto a = begin(last);
        while (!a.Done())
            a.Step();
        dst[i] = finish(last, a.Result());
    }
}
