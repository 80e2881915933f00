/*
 * Lets gtest print points and rectangles in failure messages and compare them with EXPECT_EQ.
 */
#pragma once

#include "library/core/geometry/GeometryTypes.h"

#include <ostream>

inline std::ostream &operator<<(std::ostream &out, const TDoublePoint &p)
{
    return out << '(' << p.X << ", " << p.Y << ')';
}

inline std::ostream &operator<<(std::ostream &out, const TDoubleRect &r)
{
    return out << "(L " << r.Left << ", T " << r.Top << ", R " << r.Right << ", B " << r.Bottom
               << ')';
}

inline std::ostream &operator<<(std::ostream &out, const TRect &r)
{
    return out << '(' << r.Left << ", " << r.Top << ", " << r.Right << ", " << r.Bottom << ')';
}

inline std::ostream &operator<<(std::ostream &out, const TPoint &p)
{
    return out << '(' << p.X << ", " << p.Y << ')';
}

/* Equality is exact, without a tolerance, and a NaN side makes a rectangle differ even from
   itself; rounded results need a distance or per-coordinate check instead. */
inline bool operator==(const TDoubleRect &a, const TDoubleRect &b)
{
    return a.Left == b.Left && a.Top == b.Top && a.Right == b.Right && a.Bottom == b.Bottom;
}

inline bool operator==(const TDoublePoint &a, const TDoublePoint &b)
{
    return a.X == b.X && a.Y == b.Y;
}
