#pragma once

#include "library/core/geometry/CubicPolynomials.h"

#include <span>

// Lengths, areas and containment of cubic Bezier splines given by their control points:
// points 0-1-2-3 form the first segment, 3-4-5-6 the next, and points left after the last
// full group are joined by straight segments.

// The arc length of one segment; 0 when it cannot be computed.
double BezierArcLength(const TBezierControl &control);
// An open spline; 0 for fewer than two points.
double BezierCurveLength(std::span<const TModelPoint> points);
double BezierPartsLength(const TModelPointDynMatrix &parts);
// A closed spline: three points left after the last full group make one more segment back
// to the first point, other remainders straight edges; 0 for fewer than three points.
double BezierRingLength(std::span<const TModelPoint> points);
double BezierRingsLength(const TModelPointDynMatrix &parts);

// The area term 1/2 integral (x dy - y dx) of one segment.
double BezierSegmentArea(const TBezierControl &control);
// The area term of a straight edge.
double EdgeArea(const TModelPoint &a, const TModelPoint &b);
// Positive for a counter-clockwise ring (the opposite of the polygon area's sign).
double BezierRingArea(std::span<const TModelPoint> points, bool absolute);
double BezierRingsArea(const TModelPointDynMatrix &parts, bool absolute);

// Whether p lies inside the closed splines, by the polygon rule on their flattened outline.
bool PointInBezierPolygon(const TModelPoint &p, std::span<const TModelPoint> points,
                          std::span<const int> lengths, int partCount);
bool PointInBezierPolygon(const TModelPoint &p, const TModelPointDynMatrix &parts);
