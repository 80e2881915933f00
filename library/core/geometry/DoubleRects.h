#pragma once

#include "library/core/geometry/GeometryTypes.h"

#include <array>
#include <span>

// Operations on double rectangles (y upwards: Top the largest y, Bottom the smallest).

TDoublePoint DoubleRectCenter(const TDoubleRect &r);
TDoublePoint RectTopLeft(const TDoubleRect &r);
TDoublePoint RectTopRight(const TDoubleRect &r);
TDoublePoint RectBottomRight(const TDoubleRect &r);
TDoublePoint RectBottomLeft(const TDoubleRect &r);
// Top-left, top-right, bottom-right, bottom-left.
std::array<TDoublePoint, 4> RectCorners(const TDoubleRect &r);

// Swaps Left/Right when Left > Right and Top/Bottom when Bottom > Top; true when it swapped.
bool NormalizeDoubleRect(TDoubleRect &r);
TDoubleRect InflateDoubleRect(const TDoubleRect &r, double delta);
TDoubleRect InflateDoubleRectXY(const TDoubleRect &r, double dx, double dy);
// Grown by factor x its own width and height on each side.
TDoubleRect InflateDoubleRectRel(const TDoubleRect &r, double factor);
// An empty operand is skipped: the union of two empty rectangles is the second one.
TDoubleRect UnionDoubleRect(const TDoubleRect &a, const TDoubleRect &b);
TModelRect UnionModelRect(const TModelRect &a, const TModelRect &b);
TDoubleRect RectFromPoints(const TDoublePoint &a, const TDoublePoint &b);
TDoubleRect UnionRectWithPoint(const TDoubleRect &r, const TDoublePoint &p);
// 0 for an empty rectangle.
double DoubleRectArea(const TDoubleRect &r);
// How much r's area grows when s is added to it (the insertion cost of a spatial index).
double DoubleRectEnlargement(const TDoubleRect &r, const TDoubleRect &s);
// With inclusive, touching rectangles intersect.
bool DoubleRectsIntersect(const TDoubleRect &a, const TDoubleRect &b, bool inclusive);

enum TRectInRectMode {
    rrInsideInclusive = 0, // a inside b, edges allowed
    rrInsideStrict = 1,    // a strictly inside b
    rrOverlapStrict = 2,   // a and b overlap with positive area
    rrOverlapOrTouch = 3,  // any other value: they overlap or touch
};
bool DoubleRectInRect(const TDoubleRect &a, const TDoubleRect &b, int mode);

// Edges included.
bool PointInFlatRect(const TFlatPoint &p, const TFlatRect &r);
bool PointInModelRect(const TModelPoint &p, const TModelRect &r);

// The empty rectangle for no points; a NaN coordinate replaces Left and Bottom.
TDoubleRect PointArrayBounds(std::span<const TDoublePoint> points);
// The union of the bounds of all parts; empty parts are ignored.
TDoubleRect PointMatrixBounds(const TModelPointDynMatrix &parts);
