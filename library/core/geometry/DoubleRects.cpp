/*
 * Measures, combines and tests rectangles of doubles whose y grows upwards, so Top takes the
 * maximum and Bottom the minimum. Only reversed sides make a rectangle empty; union, area and
 * enlargement test for that first, so a single point is still a usable rectangle of area 0. Bounds
 * of a point array start at its first point and grow point by point, and the bounds of several
 * parts are joined by union.
 */
#include "library/core/geometry/DoubleRects.h"

#include <algorithm>
#include <cmath>
#include <utility>

TDoublePoint DoubleRectCenter(const TDoubleRect &r)
{
    return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
}

TDoublePoint RectTopLeft(const TDoubleRect &r)
{
    return {r.Left, r.Top};
}

TDoublePoint RectTopRight(const TDoubleRect &r)
{
    return {r.Right, r.Top};
}

TDoublePoint RectBottomRight(const TDoubleRect &r)
{
    return {r.Right, r.Bottom};
}

TDoublePoint RectBottomLeft(const TDoubleRect &r)
{
    return {r.Left, r.Bottom};
}

std::array<TDoublePoint, 4> RectCorners(const TDoubleRect &r)
{
    return {RectTopLeft(r), RectTopRight(r), RectBottomRight(r), RectBottomLeft(r)};
}

bool NormalizeDoubleRect(TDoubleRect &r)
{
    bool swapped = false;
    if (r.Left > r.Right) {
        std::swap(r.Left, r.Right);
        swapped = true;
    }
    if (r.Bottom > r.Top) {
        std::swap(r.Top, r.Bottom);
        swapped = true;
    }
    return swapped;
}

TDoubleRect InflateDoubleRect(const TDoubleRect &r, double delta)
{
    return InflateDoubleRectXY(r, delta, delta);
}

TDoubleRect InflateDoubleRectXY(const TDoubleRect &r, double dx, double dy)
{
    // Negative amounts shrink the rectangle, and beyond half its size they reverse the sides so
    // that it counts as empty: Left 0 and Right 10 with dx = -6 become 6 and 4.
    return {r.Left - dx, r.Top + dy, r.Right + dx, r.Bottom - dy};
}

TDoubleRect InflateDoubleRectRel(const TDoubleRect &r, double factor)
{
    // The factor applies to each side, so the size grows by twice the factor: 10 by 4 with factor
    // 0.1 becomes 12 by 4.8.
    return InflateDoubleRectXY(r, factor * (r.Right - r.Left), factor * (r.Top - r.Bottom));
}

TDoubleRect UnionDoubleRect(const TDoubleRect &a, const TDoubleRect &b)
{
    if (IsFlatRectEmpty(a))
        return b;
    if (IsFlatRectEmpty(b))
        return a;
    return {std::min(a.Left, b.Left), std::max(a.Top, b.Top), std::max(a.Right, b.Right),
            std::min(a.Bottom, b.Bottom)};
}

TModelRect UnionModelRect(const TModelRect &a, const TModelRect &b)
{
    return UnionDoubleRect(a, b);
}

TDoubleRect RectFromPoints(const TDoublePoint &a, const TDoublePoint &b)
{
    return {std::min(a.X, b.X), std::max(a.Y, b.Y), std::max(a.X, b.X), std::min(a.Y, b.Y)};
}

// Grows r to hold p; a NaN coordinate replaces Left and Bottom.
static void GrowToHold(TDoubleRect &r, const TDoublePoint &p)
{
    // The negated test also holds when either value is NaN, so a NaN Left gives way to the next
    // point. Writing it as p.X < r.Left would change that.
    if (!(p.X >= r.Left))
        r.Left = p.X;
    if (p.X > r.Right)
        r.Right = p.X;
    if (!(p.Y >= r.Bottom))
        r.Bottom = p.Y;
    if (p.Y > r.Top)
        r.Top = p.Y;
}

TDoubleRect UnionRectWithPoint(const TDoubleRect &r, const TDoublePoint &p)
{
    if (IsFlatRectEmpty(r))
        return PointToRect(p);
    // One coordinate that matches EmptyCoordinate is enough to skip p; otherwise r could stretch
    // to the marker value.
    if (IsEmptyPoint(p))
        return r;
    TDoubleRect result = r;
    GrowToHold(result, p);
    return result;
}

double DoubleRectArea(const TDoubleRect &r)
{
    // Without this test a rectangle reversed in both directions would get a positive area from two
    // negative factors.
    if (IsFlatRectEmpty(r))
        return 0;
    return (r.Right - r.Left) * (r.Top - r.Bottom);
}

double DoubleRectEnlargement(const TDoubleRect &r, const TDoubleRect &s)
{
    if (IsFlatRectEmpty(r))
        return DoubleRectArea(s);
    if (IsFlatRectEmpty(s))
        return 0;
    // With r spanning 0 to 2 both ways and s spanning x 3 to 4, y 0 to 1, the union is 4 by 2, so
    // the result is 8 - 4 = 4. It is 0 when s lies inside r.
    return DoubleRectArea(UnionDoubleRect(r, s)) - DoubleRectArea(r);
}

bool DoubleRectsIntersect(const TDoubleRect &a, const TDoubleRect &b, bool inclusive)
{
    if (inclusive)
        return a.Left <= b.Right && a.Right >= b.Left && a.Top >= b.Bottom && a.Bottom <= b.Top;
    // Touching edges fail here, but a rectangle of zero size lying inside the other one still
    // passes.
    return a.Left < b.Right && a.Right > b.Left && a.Top > b.Bottom && a.Bottom < b.Top;
}

bool DoubleRectInRect(const TDoubleRect &a, const TDoubleRect &b, int mode)
{
    switch (mode) {
    case rrInsideInclusive:
        return a.Left >= b.Left && a.Right <= b.Right && a.Bottom >= b.Bottom && a.Top <= b.Top;
    case rrInsideStrict:
        return a.Left > b.Left && a.Right < b.Right && a.Bottom > b.Bottom && a.Top < b.Top;
    case rrOverlapStrict:
        return DoubleRectsIntersect(a, b, false);
    default:
        return DoubleRectsIntersect(a, b, true);
    }
}

bool PointInFlatRect(const TFlatPoint &p, const TFlatRect &r)
{
    return r.Left <= p.X && p.X <= r.Right && r.Bottom <= p.Y && p.Y <= r.Top;
}

bool PointInModelRect(const TModelPoint &p, const TModelRect &r)
{
    return PointInFlatRect(p, r);
}

TDoubleRect PointArrayBounds(std::span<const TDoublePoint> points)
{
    if (points.empty())
        return EmptyDoubleRect;
    TDoubleRect bounds = PointToRect(points.front());
    // Points that hold EmptyCoordinate are not skipped here, unlike in UnionRectWithPoint.
    for (const TDoublePoint &p : points.subspan(1))
        GrowToHold(bounds, p);
    return bounds;
}

TDoubleRect PointMatrixBounds(const TModelPointDynMatrix &parts)
{
    // The start value must count as empty, so that the first part with points replaces it; an
    // all-zero rectangle would pull the origin into the bounds.
    TDoubleRect bounds = EmptyDoubleRect;
    for (const TModelPointDynArray &part : parts)
        bounds = UnionModelRect(bounds, PointArrayBounds(part));
    return bounds;
}
