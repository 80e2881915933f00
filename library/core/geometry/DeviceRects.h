#pragma once

#include "library/core/geometry/GeometryTypes.h"

// Operations on the platform's device points and rectangles (y downwards, Top the smaller y).

bool SamePoint(const TPoint &a, const TPoint &b);
bool SameThreePoints(const TThreePoints &a, const TThreePoints &b);
// A rectangle of zero width or height is not empty.
bool RectIsEmpty(const TRect &r);
bool IsRectZero(const TRect &r);
void ShiftRect(TRect &r, std::int32_t dx, std::int32_t dy);
// Swaps Left/Right and Top/Bottom where they are reversed; true when it swapped.
bool NormalizeRect(TRect &r);
// An empty operand gives the other one; else the smallest rectangle holding both.
TRect RectUnion(const TRect &a, const TRect &b);
// An empty operand gives the other one; else the overlap, or the empty rectangle when the
// overlap has no positive width or height.
TRect RectIntersection(const TRect &a, const TRect &b);
// Edges included.
bool PointInRect(const TPoint &p, const TRect &r);
