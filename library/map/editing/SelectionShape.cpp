/*
 * Tests whether a point lies in a rectangle, circle or polygon given by its points; too few points
 * for the kind contain nothing.
 */
#include "library/map/editing/VectorLayer.h"

#include "library/core/geometry/PolygonGeometry.h"
#include "library/core/geometry/SegmentGeometry.h"

#include <algorithm>

bool TSelectionShape::Contains(const TFlatPoint &point) const
{
    switch (Kind) {
    case skRectangle: {
        if (Points.size() < 2)
            return false;
        // Corners may come in any order: (5, 1) and (2, 8) give X 2..5 and Y 1..8, borders
        // included.
        const auto [left, right] = std::minmax(Points[0].X, Points[1].X);
        const auto [bottom, top] = std::minmax(Points[0].Y, Points[1].Y);
        return point.X >= left && point.X <= right && point.Y >= bottom && point.Y <= top;
    }
    case skCircle:
        return Points.size() >= 2
               && ModelPointDistance(point, Points[0]) <= ModelPointDistance(Points[1], Points[0]);
    case skPolygon:
        return Points.size() >= 3 && PointInPolygon(point, TModelPointDynMatrix{Points});
    }
    return false;
}
