#pragma once

#include "library/core/geometry/GeometryTypes.h"

#include <span>

// Sides, distances, projections and crossings of points, segments and lines (y upwards).

// Positive when a, b, c turn counter-clockwise: c lies left of the directed line a -> b.
double Orientation(const TDoublePoint &a, const TDoublePoint &b, const TDoublePoint &c);
// p left of a -> b or on the line.
bool PointOnLeft(const TDoublePoint &a, const TDoublePoint &b, const TDoublePoint &p);
// p right of a -> b or on the line (the ring a, b, p is clockwise or flat).
bool PointOnRight(const TDoublePoint &a, const TDoublePoint &b, const TDoublePoint &p);
// Whether p lies in the wedge on the left of the corner a -> b -> c.
bool PointInCornerWedge(const TDoublePoint &p, const TDoublePoint &a, const TDoublePoint &b,
                        const TDoublePoint &c);

double PointDistance(const TPoint &a, const TPoint &b);
double DoublePointDistance(const TDoublePoint &a, const TDoublePoint &b);
double FlatPointDistance(const TFlatPoint &a, const TFlatPoint &b);
double ModelPointDistance(const TModelPoint &a, const TModelPoint &b);
// The distance in the XY plane; 0 when it cannot be computed.
double PlanarDistance3D(const TDoublePoint3D &a, const TDoublePoint3D &b);
double Distance3D(const TDoublePoint &a, const TDoublePoint &b, double za, double zb);
double VectorLength(const TDoublePoint &v);
// The least distance from p to the points; index is the first point reaching it, -1 (and the
// result EmptyCoordinate) for no points.
double PointPointsDistance(const TDoublePoint &p, std::span<const TDoublePoint> points,
                           int &index);

// The distance from p to the segment a-b: to the nearer end when the foot of the
// perpendicular falls outside. Unless unsignedDistance, negative when p lies strictly left
// of a -> b.
double PointSegmentDistance(const TDoublePoint &p, const TDoublePoint &a, const TDoublePoint &b,
                            bool unsignedDistance);
// The distance to the infinite line through a and b, positive right of a -> b.
double PointLineDistance(const TDoublePoint &p, const TDoublePoint &a, const TDoublePoint &b,
                         bool absolute);
double PointLineDistance3D(const TDoublePoint3D &p, const TDoublePoint3D &a,
                           const TDoublePoint3D &b);
// Device points: positive left of a -> b.
double PointLineDistanceInt(const TPoint &p, const TPoint &a, const TPoint &b, bool absolute);
// inside when p lies in r (edges included), else the distance to the nearest side.
double PointFlatRectDistance(const TFlatPoint &p, const TFlatRect &r, double inside);
double PointModelRectDistance(const TModelPoint &p, const TModelRect &r, double inside);

// Projects p onto the line a -> b. local (when given) receives the distance along the
// segment and the offset to its right; foot the projected point, clamped to the segment with
// clamp. When p lies farther than maxDistance from the foot, foot becomes the empty point and
// the answer is false.
bool ProjectPointOnSegment(const TFlatPoint &p, const TFlatPoint &a, const TFlatPoint &b,
                           TDoublePoint *local, double maxDistance, TFlatPoint &foot, bool clamp);
bool ProjectPointOnSegmentClamped(const TFlatPoint &p, const TFlatPoint &a, const TFlatPoint &b,
                                  TFlatPoint &foot, TDoublePoint *local, double maxDistance);

// True only when the segments cross in a point inside both; touching, collinear and end-point
// contacts do not count.
bool SegmentsCrossProperly(const TDoublePoint &a, const TDoublePoint &b, const TDoublePoint &c,
                           const TDoublePoint &d);

// The direction of a -> b, atan2 of its differences; in [0, 2 pi) with normalise.
double SegmentDirection(const TDoublePoint &a, const TDoublePoint &b, bool normalise);
