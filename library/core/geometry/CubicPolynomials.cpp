/*
 * Converts lines and Bezier segments to power form and answers questions about them by solving for
 * roots. The quadratic solver serves both BezierInflection, where curvature vanishes, and
 * CubicRange, where the derivative does. The solvers return roots on the whole real line, so each
 * caller filters them to its own interval.
 */
#include "library/core/geometry/CubicPolynomials.h"

#include <algorithm>
#include <cmath>

double EvalCubic(const TCubicPolynomial &poly, double t)
{
    return poly.A0 + t * (poly.A1 + t * (poly.A2 + t * poly.A3));
}

TDoublePoint3D CubicPoint2D(const TCubicPolynomial &x, const TCubicPolynomial &y, double t)
{
    return {EvalCubic(x, t), EvalCubic(y, t), 0};
}

void LinePolynomials(const TModelPoint &a, const TModelPoint &b, TCubicPolynomial &x,
                     TCubicPolynomial &y)
{
    x = {a.X, b.X - a.X, 0, 0};
    y = {a.Y, b.Y - a.Y, 0, 0};
}

static TCubicPolynomial BezierPolynomial(double p0, double p1, double p2, double p3)
{
    // Expands the Bernstein form into powers of t. The values 0, 0, 1, 1 give 3 t^2 - 2 t^3, which
    // is 0 at t = 0, 0.5 at t = 0.5 and 1 at t = 1.
    return {p0, 3 * (p1 - p0), 3 * (p2 - 2 * p1 + p0), p3 - 3 * p2 + 3 * p1 - p0};
}

void BezierPolynomials(const TBezierControl &control, TCubicPolynomial &x, TCubicPolynomial &y)
{
    const auto &[p0, p1, p2, p3] = control;
    x = BezierPolynomial(p0.X, p1.X, p2.X, p3.X);
    y = BezierPolynomial(p0.Y, p1.Y, p2.Y, p3.Y);
}

TBezierControl FourPoints(const TModelPoint &p0, const TModelPoint &p1, const TModelPoint &p2,
                          const TModelPoint &p3)
{
    return {p0, p1, p2, p3};
}

int SolveLinear(TRoots &roots, double a, double b)
{
    // The negated comparison also rejects a NaN slope. roots is left untouched when the result is
    // 0.
    if (!(std::fabs(b) > 1e-12))
        return 0;
    roots[0] = -a / b;
    return 1;
}

int SolveQuadratic(TRoots &roots, double a, double b, double c)
{
    // Dividing by a c this close to zero would blow up, so the equation counts as linear.
    if (!(std::fabs(c) > 1e-12))
        return SolveLinear(roots, a, b);
    const double d = b * b - 4 * a * c;
    if (!std::isfinite(d))
        return SolveLinear(roots, a, b);
    // A discriminant this small counts as one double root, so callers do not see the same root
    // twice.
    if (std::fabs(d) <= 1e-12) {
        roots[0] = -b / (2 * c);
        return 1;
    }
    if (d < 0)
        return 0;
    // The order depends on the sign of c: 2 - 3 t + t^2 gives 1 then 2, while the same equation
    // negated gives 2 then 1.
    roots[0] = (-b - std::sqrt(d)) / (2 * c);
    roots[1] = (std::sqrt(d) - b) / (2 * c);
    return 2;
}

static bool InUnitRange(double t)
{
    return t >= 0 && t <= 1;
}

bool BezierInflection(const TCubicPolynomial &x, const TCubicPolynomial &y, double &t)
{
    // Zero curvature, x'y'' - y'x'' = 0, divided by 2.
    TRoots roots{};
    int count = SolveQuadratic(roots, x.A1 * y.A2 - y.A1 * x.A2, 3 * (x.A1 * y.A3 - y.A1 * x.A3),
                               3 * (x.A2 * y.A3 - y.A2 * x.A3));
    // The second root is checked first, so that it can move into the place of a rejected first
    // one. Roots -0.5 and 0.4 end as the single root 0.4.
    if (count == 2 && !InUnitRange(roots[1]))
        count = 1;
    if (count >= 1 && !InUnitRange(roots[0])) {
        roots[0] = roots[1];
        --count;
    }
    // t is written on success only. The points (0, 0), (1, 1), (2, -1), (3, 0) give -27 + 54 t = 0
    // and so t = 0.5.
    if (count != 1)
        return false;
    t = roots[0];
    return true;
}

void CubicRange(const TCubicPolynomial &poly, double &min, double &max)
{
    const double start = EvalCubic(poly, 0);
    const double end = EvalCubic(poly, 1);
    min = std::min(start, end);
    max = std::max(start, end);
    TRoots roots{};
    // Extremes lie at the ends or where the derivative A1 + 2 A2 t + 3 A3 t^2 is zero. Control
    // values 0, 1, -1, 0 start and end at 0 but turn near t = 0.21 and 0.79, which gives a range
    // of about -0.29 to 0.29.
    const int count = SolveQuadratic(roots, poly.A1, 2 * poly.A2, 3 * poly.A3);
    for (int i = 0; i < count; ++i) {
        if (!(roots[i] > 0 && roots[i] < 1))
            continue;
        const double value = EvalCubic(poly, roots[i]);
        min = std::min(min, value);
        max = std::max(max, value);
    }
}

TDoubleRect CubicBounds(const TCubicPolynomial &x, const TCubicPolynomial &y)
{
    TDoubleRect r;
    CubicRange(x, r.Left, r.Right);
    // Bottom receives the smaller Y and Top the larger, as Y grows upwards here.
    CubicRange(y, r.Bottom, r.Top);
    return r;
}
