/*
 * Measures splines by splitting their control points into cubic segments and straight remainders
 * and adding up a length or signed area for each piece. SumRingPieces does the split for closed
 * splines, with the piece functions passed in, so length and area see the same outline.
 * Containment takes another path: the spline is flattened to a polygon, which is then tested.
 */
#include "library/core/geometry/BezierMeasures.h"

#include "library/core/geometry/CurveFlattening.h"
#include "library/core/geometry/GaussKronrod.h"
#include "library/core/geometry/PolygonGeometry.h"
#include "library/core/geometry/SegmentGeometry.h"

#include <cmath>

namespace {

TBezierControl Control(std::span<const TModelPoint> points, std::size_t first)
{
    // Reads up to index first + 3, which the caller must keep inside the span.
    return FourPoints(points[first], points[first + 1], points[first + 2], points[first + 3]);
}

// Adds each piece of a closed spline: its full Bezier segments, then either one more segment
// back to the first point (three points left) or straight edges (ending at the first point).
template <class BezierFunction, class EdgeFunction>
double SumRingPieces(std::span<const TModelPoint> points, BezierFunction bezier, EdgeFunction edge)
{
    const std::size_t count = points.size();
    // Neighbouring segments share a point, so count points hold (count - 1) / 3 full ones. Callers
    // must rule out an empty span, for which count - 1 would wrap around.
    const std::size_t full = (count - 1) / 3;
    double sum = 0;
    for (std::size_t k = 0; k < full; ++k)
        sum += bezier(Control(points, 3 * k));
    const std::size_t first = 3 * full;
    // Six points give one full segment 0-1-2-3 and leave 3, 4 and 5, which make the segment
    // 3-4-5-0. Five points leave 3 and 4, which make the edges 3-4 and 4-0.
    if (count - first == 3)
        return sum + bezier(FourPoints(points[first], points[first + 1], points[first + 2],
                                       points[0]));
    // With one point left, the single edge runs from it to the first point and adds nothing if the
    // two coincide.
    for (std::size_t i = first; i < count; ++i)
        sum += edge(points[i], points[(i + 1) % count]);
    return sum;
}

} // namespace

double BezierArcLength(const TBezierControl &control)
{
    TCubicPolynomial x, y;
    BezierPolynomials(control, x, y);
    const auto [a0, a1, a2, a3] = x;
    const auto [b0, b1, b2, b3] = y;
    // The squared speed |B'(t)|^2 as a polynomial of degree 4.
    const double c4 = 9 * (a3 * a3 + b3 * b3);
    // The derivative of x is a1 + 2 a2 t + 3 a3 t^2; squaring it and the one of y and collecting
    // powers of t gives these factors. The constant terms a0 and b0 drop out, as a shift does not
    // change the length.
    const double c3 = 12 * (a3 * a2 + b3 * b2);
    const double c2 = 4 * (a2 * a2 + b2 * b2) + 6 * (a3 * a1 + b3 * b1);
    const double c1 = 4 * (a1 * a2 + b1 * b2);
    const double c0 = a1 * a1 + b1 * b1;
    // Rounding can push the squared speed slightly below zero where the curve nearly stops; fabs
    // keeps the root from becoming NaN.
    const double length = Integrate(
        [=](double t) { return std::sqrt(std::fabs(c0 + t * (c1 + t * (c2 + t * (c3 + t * c4))))); },
        0, 1);
    return std::isfinite(length) ? length : 0;
}

double BezierCurveLength(std::span<const TModelPoint> points)
{
    // The check also keeps size() - 1 below from wrapping around on an empty span.
    if (points.size() < 2)
        return 0;
    const std::size_t full = (points.size() - 1) / 3;
    double length = 0;
    for (std::size_t k = 0; k < full; ++k)
        length += BezierArcLength(Control(points, 3 * k));
    // Six points give the segment 0-1-2-3 and the straight pieces 3-4 and 4-5; nothing leads back
    // to the start.
    for (std::size_t i = 3 * full; i + 1 < points.size(); ++i)
        length += ModelPointDistance(points[i], points[i + 1]);
    return length;
}

double BezierPartsLength(const TModelPointDynMatrix &parts)
{
    double length = 0;
    for (const TModelPointDynArray &part : parts)
        length += BezierCurveLength(part);
    return length;
}

double BezierRingLength(std::span<const TModelPoint> points)
{
    if (points.size() < 3)
        return 0;
    return SumRingPieces(points, BezierArcLength, ModelPointDistance);
}

double BezierRingsLength(const TModelPointDynMatrix &parts)
{
    double length = 0;
    for (const TModelPointDynArray &part : parts)
        length += BezierRingLength(part);
    return length;
}

double BezierSegmentArea(const TBezierControl &control)
{
    TCubicPolynomial x, y;
    BezierPolynomials(control, x, y);
    const auto [a0, a1, a2, a3] = x;
    const auto [b0, b1, b2, b3] = y;
    // Integrating x y' - y x' term by term gives each pair i < j the factor (j - i) / (i + j): 1
    // for the pairs with a0, then 1/3, 2/4 and 1/5.
    return ((a0 * b1 - a1 * b0) + (a0 * b2 - a2 * b0) + (a0 * b3 - a3 * b0)
            + (a1 * b2 - a2 * b1) / 3 + (a1 * b3 - a3 * b1) / 2 + (a2 * b3 - a3 * b2) / 5)
           / 2;
}

double EdgeArea(const TModelPoint &a, const TModelPoint &b)
{
    // The signed area of the triangle from the coordinate origin to a and b. A single term depends
    // on where the origin lies; the sum around a closed ring does not.
    return (a.X * b.Y - b.X * a.Y) / 2;
}

double BezierRingArea(std::span<const TModelPoint> points, bool absolute)
{
    if (points.size() < 3)
        return 0;
    const double area = SumRingPieces(points, BezierSegmentArea, EdgeArea);
    return absolute ? std::fabs(area) : area;
}

double BezierRingsArea(const TModelPointDynMatrix &parts, bool absolute)
{
    double area = 0;
    // The signs must survive until the sum is complete, so that a hole running the other way is
    // subtracted: 10 and -3 give 7, not 13.
    for (const TModelPointDynArray &part : parts)
        area += BezierRingArea(part, false);
    return absolute ? std::fabs(area) : area;
}

bool PointInBezierPolygon(const TModelPoint &p, std::span<const TModelPoint> points,
                          std::span<const int> lengths, int partCount)
{
    TIntegerDynArray outlineLengths;
    TModelPointDynArray outline;
    // The zeros select the default point limit and a tolerance taken from the size of each part.
    // The closed split there matches SumRingPieces for rings of three or more points, so a change
    // to one needs the same change in the other.
    FlattenBezierPartsToArrays(points, lengths, partCount, true, 0, 0, outlineLengths, outline);
    return PointInPolygonFlat(p, outline, outlineLengths, int(outlineLengths.size()));
}

bool PointInBezierPolygon(const TModelPoint &p, const TModelPointDynMatrix &parts)
{
    TModelPointDynArray points;
    TIntegerDynArray lengths;
    FlattenModelPointMatrix(parts, points, lengths);
    return PointInBezierPolygon(p, points, lengths, int(lengths.size()));
}
