#pragma once

#include "library/core/geometry/GeometryTypes.h"

#include <ostream>

// Exact comparison and printing of points for the shape tests.
inline bool operator==(const TDoublePoint &A, const TDoublePoint &B)
{
    return A.X == B.X && A.Y == B.Y;
}

inline void PrintTo(const TDoublePoint &Point, std::ostream *Out)
{
    *Out << '(' << Point.X << ", " << Point.Y << ')';
}
