#pragma once

#include "library/core/geometry/GeometryTypes.h"

// Smoothing of point chains into Bezier chains: point 0 is the first anchor, every segment
// adds its two control points and its end anchor (3k + 1 points for k segments).

// A chain of points with their measures and heights; either list may be empty (no values).
struct TSmoothingPart
{
    TModelPointDynArray Points;
    TDoubleDynArray Measures;
    TDoubleDynArray Heights;
};

// How far a segment's control points b1 and b2 lie outside the axis-parallel box of its
// anchors b0 and b3: the largest overshoot of one coordinate, 0 inside.
double BezierSegmentDeviation(const TModelPoint &b0, const TModelPoint &b1,
                              const TModelPoint &b2, const TModelPoint &b3);

// One chain smoothed by Catmull-Rom (interpolating) or by the uniform cubic B-spline
// (approximating), each segment made from a window of four points. A closed chain of n points
// gives n segments. An open chain is padded at its ends by endMode: 0 nothing, 1 the end
// points once more, 2 twice (any other value counts as 0); one point is copied, too few
// points give nothing. maxDeviation receives the largest deviation of a segment.
TModelPointDynArray SplineSmoothContour(const TModelPointDynArray &points, int endMode,
                                        double &maxDeviation, bool closed, bool catmullRom);

// Hermite curves through the points (methods 1 to 7: the tangent estimate, see the .cpp),
// closed back to the first point when closed; measures and heights are carried from the
// anchors. Parts of fewer than 3 points become straight segments, as does a segment whose
// tangents cannot be found (a chord of no length). maxDeviation grows to the largest
// deviation. A part without points raises "Недопустимый номер точки".
TSmoothingPart HermiteSmoothPart(const TSmoothingPart &part, int method, bool reflectEnds,
                                 bool closed, double tension, double &maxDeviation);

// Methods 1 to 7 as HermiteSmoothPart; 8 the B-spline and 9 Catmull-Rom of
// SplineSmoothContour with measures and heights 0; other methods build Hermite curves without
// inner tangents.
TSmoothingPart SmoothPart(const TSmoothingPart &part, int method, bool reflectEnds, bool closed,
                          int endMode, double tension, double &maxDeviation);
