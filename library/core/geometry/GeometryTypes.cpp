/*
 * Builds points and rectangles, recognises the empty ones and compares them. The tolerant
 * comparisons all end in SameDoubleValue, so a change to its tolerance also changes which points
 * count as empty. The test for an empty rectangle compares the sides exactly instead.
 */
#include "library/core/geometry/GeometryTypes.h"

#include <algorithm>
#include <cmath>

bool SameDoubleValue(double a, double b)
{
    // The tolerance follows the smaller magnitude but never drops below 1e-12: for values near
    // 1000 it is about 1e-9, while 0 and 5e-13 are the same through the lower limit. NaN equals
    // nothing, itself included. Closeness does not carry over from pair to pair, so this cannot
    // serve as a key comparison.
    const double tolerance = std::max(1e-12, 1e-12 * std::min(std::fabs(a), std::fabs(b)));
    return std::fabs(a - b) <= tolerance;
}

TDoublePoint DoublePoint(double x, double y)
{
    return {x, y};
}

TFlatPoint FlatPoint(double x, double y)
{
    return {x, y};
}

TModelPoint ModelPoint(double x, double y)
{
    return {x, y};
}

TSurfacePoint SurfacePoint(double x, double y)
{
    return {x, y};
}

TRect IntegerRect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom)
{
    return {left, top, right, bottom};
}

TDoubleRect DoubleRect(double left, double bottom, double right, double top)
{
    // The parameters run bottom before top, but the type stores Top second: DoubleRect(0, 1, 4, 3)
    // has Top 3 and Bottom 1.
    return {left, top, right, bottom};
}

TFlatRect FlatRect(double left, double bottom, double right, double top)
{
    return DoubleRect(left, bottom, right, top);
}

TDoubleRect SurfaceRect(double left, double bottom, double right, double top)
{
    return DoubleRect(left, bottom, right, top);
}

TDoubleRect PointToRect(const TDoublePoint &p)
{
    // Equal sides do not count as empty, so this can seed a growing bounds rectangle.
    return {p.X, p.Y, p.X, p.Y};
}

TDoubleRect RectAroundPoint(const TDoublePoint &p, double radius)
{
    // A negative radius reverses the sides and gives an empty rectangle.
    return {p.X - radius, p.Y + radius, p.X + radius, p.Y - radius};
}

bool IsEmptyPoint(const TDoublePoint &p)
{
    return SameDoubleValue(p.X, EmptyCoordinate) || SameDoubleValue(p.Y, EmptyCoordinate);
}

bool IsEmptyModelPoint(const TModelPoint &p)
{
    return IsEmptyPoint(p);
}

bool IsEmptyFlatPoint(const TFlatPoint &p)
{
    return IsEmptyPoint(p);
}

bool IsEmptyThreePoints(const TThreePoints &t)
{
    const TThreePoints &e = EmptyThreePoints;
    return t.X0 == e.X0 && t.Y0 == e.Y0 && t.X1 == e.X1 && t.Y1 == e.Y1 && t.X2 == e.X2
           && t.Y2 == e.Y2;
}

bool IsEmptyThreeModelPoints(const TThreeModelPoints &t)
{
    return SameThreeModelPoints(t, EmptyThreeModelPoints);
}

bool IsFlatRectEmpty(const TFlatRect &r)
{
    // One reversed direction is enough, and NaN sides do not count as empty because both
    // comparisons fail.
    return r.Left > r.Right || r.Bottom > r.Top;
}

bool IsModelRectEmpty(const TModelRect &r)
{
    return IsFlatRectEmpty(r);
}

bool SameDoublePoint(const TDoublePoint &a, const TDoublePoint &b)
{
    return SameDoubleValue(a.X, b.X) && SameDoubleValue(a.Y, b.Y);
}

bool SameModelPoint(const TModelPoint &a, const TModelPoint &b)
{
    return SameDoublePoint(a, b);
}

bool SameModelFlatPoint(const TModelPoint &a, const TFlatPoint &b)
{
    return SameDoublePoint(a, b);
}

bool SameDoubleRect(const TDoubleRect &a, const TDoubleRect &b)
{
    return SameDoubleValue(a.Left, b.Left) && SameDoubleValue(a.Top, b.Top)
           && SameDoubleValue(a.Right, b.Right) && SameDoubleValue(a.Bottom, b.Bottom);
}

bool SameThreeModelPoints(const TThreeModelPoints &a, const TThreeModelPoints &b)
{
    return SameDoubleValue(a.X0, b.X0) && SameDoubleValue(a.Y0, b.Y0)
           && SameDoubleValue(a.X1, b.X1) && SameDoubleValue(a.Y1, b.Y1)
           && SameDoubleValue(a.X2, b.X2) && SameDoubleValue(a.Y2, b.Y2);
}

TDoublePoint AddPoints(const TDoublePoint &a, const TDoublePoint &b)
{
    return {a.X + b.X, a.Y + b.Y};
}

TDoublePoint SubtractPoints(const TDoublePoint &a, const TDoublePoint &b)
{
    // The result is b minus a, the vector from a to b: (1, 2) and (4, 6) give (3, 4). Swapping the
    // arguments flips its sign.
    return {b.X - a.X, b.Y - a.Y};
}

TDoublePoint MidPoint(const TDoublePoint &a, const TDoublePoint &b)
{
    return {(a.X + b.X) / 2, (a.Y + b.Y) / 2};
}
