/*
 * Finds the place a pointer position snaps to on a point or segment target, and the rectangle that
 * a tree can file the target under.
 */
#include "library/geometry/snaps/SnapObjects.h"

#include "library/core/geometry/DoubleRects.h"
#include "library/core/geometry/SegmentGeometry.h"

#include <cmath>

TModelPoint TPointSnapObject::Snap(const TModelPoint &point, double tolerance)
{
    // A distance equal to the tolerance still snaps.
    return std::hypot(point.X - Point.X, point.Y - Point.Y) <= tolerance ? Point : EmptyPoint;
}

TModelRect TPointSnapObject::GetRect()
{
    return PointToRect(Point);
}

TModelPoint TSegmentSnapObject::Snap(const TModelPoint &point, double tolerance)
{
    TModelPoint foot;
    ProjectPointOnSegmentClamped(point, A, B, foot, nullptr, tolerance);
    return foot;
}

TModelRect TSegmentSnapObject::GetRect()
{
    return RectFromPoints(A, B);
}
