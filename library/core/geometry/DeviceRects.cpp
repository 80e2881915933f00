/*
 * Compares, shifts, orders and combines integer rectangles and points; a rectangle counts as empty
 * only when its sides are reversed, and union and intersection both test for that before taking
 * minima and maxima.
 */
#include "library/core/geometry/DeviceRects.h"

#include <algorithm>
#include <utility>

bool SamePoint(const TPoint &a, const TPoint &b)
{
    return a == b;
}

bool SameThreePoints(const TThreePoints &a, const TThreePoints &b)
{
    return a.X0 == b.X0 && a.Y0 == b.Y0 && a.X1 == b.X1 && a.Y1 == b.Y1 && a.X2 == b.X2
           && a.Y2 == b.Y2;
}

bool RectIsEmpty(const TRect &r)
{
    // Equal sides pass as non-empty: {5, 5, 5, 5} covers the one point (5, 5), which matches the
    // inclusive edges of PointInRect.
    return r.Right < r.Left || r.Bottom < r.Top;
}

bool IsRectZero(const TRect &r)
{
    return r.Left == 0 && r.Top == 0 && r.Right == 0 && r.Bottom == 0;
}

void ShiftRect(TRect &r, std::int32_t dx, std::int32_t dy)
{
    r.Left += dx;
    r.Right += dx;
    r.Top += dy;
    r.Bottom += dy;
}

bool NormalizeRect(TRect &r)
{
    bool swapped = false;
    if (r.Right < r.Left) {
        std::swap(r.Left, r.Right);
        swapped = true;
    }
    if (r.Bottom < r.Top) {
        std::swap(r.Top, r.Bottom);
        swapped = true;
    }
    return swapped;
}

TRect RectUnion(const TRect &a, const TRect &b)
{
    if (RectIsEmpty(a))
        return b;
    if (RectIsEmpty(b))
        return a;
    return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
            std::max(a.Bottom, b.Bottom)};
}

TRect RectIntersection(const TRect &a, const TRect &b)
{
    if (RectIsEmpty(a))
        return b;
    if (RectIsEmpty(b))
        return a;
    const TRect overlap{std::max(a.Left, b.Left), std::max(a.Top, b.Top),
                        std::min(a.Right, b.Right), std::min(a.Bottom, b.Bottom)};
    // The test is strict, so sharing an edge is no overlap: {0, 0, 10, 10} and {10, 0, 20, 10}
    // meet at x = 10 with zero width and give EmptyIntegerRect.
    if (overlap.Left < overlap.Right && overlap.Top < overlap.Bottom)
        return overlap;
    return EmptyIntegerRect;
}

bool PointInRect(const TPoint &p, const TRect &r)
{
    return r.Left <= p.X && p.X <= r.Right && r.Top <= p.Y && p.Y <= r.Bottom;
}
