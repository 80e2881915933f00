#pragma once

#include "library/core/geometry/GeometryTypes.h"

// A closed counter-clockwise spline of four cubic segments close to the circle of the given
// radius about the origin: 12 control points, the last segment ending at the first point.
inline TModelPointDynArray CircleRing(double radius)
{
    const double k = 0.5522847498 * radius;
    const double r = radius;
    return {{r, 0},  {r, k},   {k, r},   {0, r},  {-k, r}, {-r, k},
            {-r, 0}, {-r, -k}, {-k, -r}, {0, -r}, {k, -r}, {r, -k}};
}
