#pragma once

#include "library/core/geometry/GeometryTypes.h"

#include <array>

// Cubic polynomials A0 + A1 t + A2 t^2 + A3 t^3 on t in [0, 1]. A planar curve segment is a
// pair of them, one for X and one for Y.

struct TCubicPolynomial
{
    double A0 = 0, A1 = 0, A2 = 0, A3 = 0;
};

// The four control points of one cubic Bezier segment.
using TBezierControl = std::array<TModelPoint, 4>;

// Up to two real roots.
using TRoots = std::array<double, 2>;

double EvalCubic(const TCubicPolynomial &poly, double t);
TDoublePoint3D CubicPoint2D(const TCubicPolynomial &x, const TCubicPolynomial &y, double t);
// The straight segment from a to b.
void LinePolynomials(const TModelPoint &a, const TModelPoint &b, TCubicPolynomial &x,
                     TCubicPolynomial &y);
void BezierPolynomials(const TBezierControl &control, TCubicPolynomial &x, TCubicPolynomial &y);
TBezierControl FourPoints(const TModelPoint &p0, const TModelPoint &p1, const TModelPoint &p2,
                          const TModelPoint &p3);

// The root of a + b t: none when |b| <= 1e-12. Returns the number of roots.
int SolveLinear(TRoots &roots, double a, double b);
// The roots of a + b t + c t^2, unsorted: (-b - sqrt D) / 2c first.
int SolveQuadratic(TRoots &roots, double a, double b, double c);
// True and t when the segment has exactly one inflection in [0, 1]; two count as none.
bool BezierInflection(const TCubicPolynomial &x, const TCubicPolynomial &y, double &t);
// The range of the polynomial over [0, 1].
void CubicRange(const TCubicPolynomial &poly, double &min, double &max);
TDoubleRect CubicBounds(const TCubicPolynomial &x, const TCubicPolynomial &y);
