#pragma once

#include "library/core/geometry/GeometryTypes.h"

#include <span>

// Smoothing of point chains into Bézier chains: anchor, control, control, anchor, ... (a chain
// of k segments has 3k + 1 points).

// One chain through an interpolating Catmull-Rom spline (CatmullRom) or an approximating
// uniform cubic B-spline. EndMode pads an open chain: 0 not at all, 1 with its end points
// once, 2 twice (other values count as 0). MaxDeviation receives the largest distance by
// which a control point leaves the box of its segment's anchors.
TModelPointDynArray SplineSmoothContour(std::span<const TModelPoint> Points, int EndMode,
                                        double &MaxDeviation, bool Closed, bool CatmullRom);

// A point chain with the heights and measures of its points.
struct TSmoothPart
{
    TModelPointDynArray Points;
    TDoubleDynArray Z;
    TDoubleDynArray M;
};

// Hermite curves through the parts' points, the tangents estimated by Method 1 to 7 (see the
// .cpp), both multiplied by Tension; at the free ends of an open chain the tangent comes from
// the segment's other one, mirrored across the chord with ReflectEnds. Heights and measures
// are carried from the points. MaxDeviation (when given) receives the largest deviation. A
// part without points raises "Недопустимый номер точки".
std::vector<TSmoothPart> HermiteSmoothParts(const std::vector<TSmoothPart> &Parts, int Method,
                                            bool ReflectEnds, bool Closed,
                                            double *MaxDeviation, double Tension);
