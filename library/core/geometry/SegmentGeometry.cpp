/*
 * Computes distances, sides, projections and crossings for points, segments, lines and rectangles.
 * The sign of Orientation underlies the left-side, corner and crossing tests, while the segment
 * distance takes its sign from PointOnRight. Degenerate segments are handled before any division
 * by their length, usually by measuring to the start point.
 */
#include "library/core/geometry/SegmentGeometry.h"

#include "library/core/geometry/AngleGeometry.h"
#include "library/core/geometry/DoubleRects.h"

#include <array>
#include <cmath>
#include <numbers>

// Twice the signed area of the triangle a, b, c: positive when c lies left of the direction from a
// to b, with y upwards, and zero when the three are in line.
double Orientation(const TDoublePoint &a, const TDoublePoint &b, const TDoublePoint &c)
{
    return (b.X - a.X) * (c.Y - a.Y) - (b.Y - a.Y) * (c.X - a.X);
}

// Points on the line count as left here and as right in PointOnRight, so the two are not
// opposites.
bool PointOnLeft(const TDoublePoint &a, const TDoublePoint &b, const TDoublePoint &p)
{
    return Orientation(a, b, p) >= 0;
}

bool PointOnRight(const TDoublePoint &a, const TDoublePoint &b, const TDoublePoint &p)
{
    // The signed area of the ring a, b, p: positive when it runs clockwise.
    const double area = (b.X - a.X) * (b.Y + a.Y) + (p.X - b.X) * (p.Y + b.Y)
                        + (a.X - p.X) * (a.Y + p.Y);
    return area >= 0;
}

bool PointInCornerWedge(const TDoublePoint &p, const TDoublePoint &a, const TDoublePoint &b,
                        const TDoublePoint &c)
{
    // At a left turn the left region is the narrow side, so p must be left of both edges; at a
    // right turn it is the wide side and one edge is enough. For (0,0), (4,0), (4,-4), the point
    // (5,-1) is left of the second edge only and still counts.
    if (Orientation(a, b, c) >= 0)
        return PointOnLeft(a, b, p) && PointOnLeft(b, c, p);
    return PointOnLeft(a, b, p) || PointOnLeft(b, c, p);
}

double PointDistance(const TPoint &a, const TPoint &b)
{
    return std::hypot(double(b.X) - a.X, double(b.Y) - a.Y);
}

double DoublePointDistance(const TDoublePoint &a, const TDoublePoint &b)
{
    return std::hypot(b.X - a.X, b.Y - a.Y);
}

double FlatPointDistance(const TFlatPoint &a, const TFlatPoint &b)
{
    return DoublePointDistance(a, b);
}

double ModelPointDistance(const TModelPoint &a, const TModelPoint &b)
{
    return DoublePointDistance(a, b);
}

double PlanarDistance3D(const TDoublePoint3D &a, const TDoublePoint3D &b)
{
    const double distance = std::hypot(b.X - a.X, b.Y - a.Y);
    // The heights are ignored, and a distance that is no number is reported as 0.
    return std::isnan(distance) ? 0 : distance;
}

double Distance3D(const TDoublePoint &a, const TDoublePoint &b, double za, double zb)
{
    return std::hypot(b.X - a.X, b.Y - a.Y, zb - za);
}

double VectorLength(const TDoublePoint &v)
{
    return std::hypot(v.X, v.Y);
}

double PointPointsDistance(const TDoublePoint &p, std::span<const TDoublePoint> points,
                           int &index)
{
    double best = EmptyCoordinate;
    index = -1;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const double distance = DoublePointDistance(p, points[i]);
        // The first point is accepted whatever its distance, so index stays -1 only for an empty
        // list.
        if (index < 0 || distance < best) {
            best = distance;
            index = int(i);
        }
    }
    return best;
}

// Unsigned distance to the segment; nan when the computation fails.
static double SegmentDistance(const TDoublePoint &p, const TDoublePoint &a, const TDoublePoint &b)
{
    const double length = DoublePointDistance(a, b);
    if (length == 0)
        return DoublePointDistance(p, a);
    if (!std::isfinite(length))
        return NAN;
    const double ux = (b.X - a.X) / length;
    const double uy = (b.Y - a.Y) / length;
    // The position of p's projection, measured from a. For a = (0,0), b = (10,0), the point (3,4)
    // has along = 3 and distance 4; (13,4) has along = 13, past the end, and gets its distance to
    // b, 5.
    const double along = (p.X - a.X) * ux + (p.Y - a.Y) * uy;
    if (along < 0)
        return DoublePointDistance(p, a);
    if (along > length)
        return DoublePointDistance(p, b);
    return std::fabs((p.X - a.X) * uy - (p.Y - a.Y) * ux);
}

double PointSegmentDistance(const TDoublePoint &p, const TDoublePoint &a, const TDoublePoint &b,
                            bool unsignedDistance)
{
    double distance = SegmentDistance(p, a, b);
    // When the segment computation fails, for example because the length overflows, the distance
    // to the midpoint stands in.
    if (!std::isfinite(distance))
        distance = DoublePointDistance(p, MidPoint(a, b));
    // The left side is negative: (3,4) against (0,0)-(10,0) gives -4. A point on the line stays
    // non-negative.
    if (!unsignedDistance && !PointOnRight(a, b, p))
        distance = -distance;
    return distance;
}

double PointLineDistance(const TDoublePoint &p, const TDoublePoint &a, const TDoublePoint &b,
                         bool absolute)
{
    const double dx = b.X - a.X;
    const double dy = b.Y - a.Y;
    const double length = std::hypot(dx, dy);
    if (length == 0)
        return DoublePointDistance(p, a);
    // Positive on the right of a-b, negative on the left. The line is unbounded, so p may project
    // beyond either end.
    const double distance = (p.X - a.X) * dy / length - (p.Y - a.Y) * dx / length;
    return absolute ? std::fabs(distance) : distance;
}

double PointLineDistance3D(const TDoublePoint3D &p, const TDoublePoint3D &a,
                           const TDoublePoint3D &b)
{
    const double dx = b.X - a.X, dy = b.Y - a.Y, dz = b.Z - a.Z;
    const double px = p.X - a.X, py = p.Y - a.Y, pz = p.Z - a.Z;
    const double length = std::hypot(dx, dy, dz);
    if (length == 0)
        return std::hypot(px, py, pz);
    // The length of the cross product is the area of the parallelogram on both vectors; dividing
    // by the base length leaves its height, the distance.
    return std::hypot(py * dz - pz * dy, pz * dx - px * dz, px * dy - py * dx) / length;
}

double PointLineDistanceInt(const TPoint &p, const TPoint &a, const TPoint &b, bool absolute)
{
    const double dx = double(b.X) - a.X;
    const double dy = double(b.Y) - a.Y;
    const double length = std::hypot(dx, dy);
    if (length == 0)
        return PointDistance(p, a);
    // The sign is the reverse of PointLineDistance: (3,4) against (0,0)-(10,0) gives 4. With y
    // growing downwards, that is again the right side as seen.
    const double distance = ((double(p.X) - a.X) * -dy + (double(p.Y) - a.Y) * dx) / length;
    return absolute ? std::fabs(distance) : distance;
}

double PointFlatRectDistance(const TFlatPoint &p, const TFlatRect &r, double inside)
{
    if (PointInFlatRect(p, r))
        return inside;
    const std::array<TDoublePoint, 4> corners = RectCorners(r);
    double best = EmptyCoordinate;
    // Neighbouring corners are joined, the last to the first, so RectCorners has to return them in
    // order around the rectangle.
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const double distance =
            PointSegmentDistance(p, corners[i], corners[(i + 1) % corners.size()], true);
        if (distance < best)
            best = distance;
    }
    return best;
}

double PointModelRectDistance(const TModelPoint &p, const TModelRect &r, double inside)
{
    return PointFlatRectDistance(p, r, inside);
}

bool ProjectPointOnSegment(const TFlatPoint &p, const TFlatPoint &a, const TFlatPoint &b,
                           TDoublePoint *local, double maxDistance, TFlatPoint &foot, bool clamp)
{
    const double direction = DirectionAngle(a, b, false);
    // The vector from a to p, turned so that the segment lies along the x axis: v.X is then the
    // distance along it and v.Y the offset to its left.
    TDoublePoint v = SubtractPoints(a, p);
    RotateVector(v, -direction);
    // Stored before clamping and before the distance check, so local is filled even on failure and
    // can lie beyond the ends. Its Y is positive on the right: (3,4) against (0,0)-(10,0) gives
    // (3,-4).
    if (local)
        *local = {v.X, -v.Y};
    if (clamp && v.X < 0)
        foot = a;
    else if (clamp && v.X > DoublePointDistance(a, b))
        foot = b;
    else
        foot = PolarPointExact(a, direction, v.X);
    if (DoublePointDistance(p, foot) > maxDistance) {
        foot = EmptyPoint;
        return false;
    }
    return true;
}

bool ProjectPointOnSegmentClamped(const TFlatPoint &p, const TFlatPoint &a, const TFlatPoint &b,
                                  TFlatPoint &foot, TDoublePoint *local, double maxDistance)
{
    return ProjectPointOnSegment(p, a, b, local, maxDistance, foot, true);
}

static bool OppositeSides(double first, double second)
{
    // Zero belongs to neither side. Comparing signs avoids a product that could underflow to zero
    // for tiny areas.
    return (first > 0 && second < 0) || (first < 0 && second > 0);
}

bool SegmentsCrossProperly(const TDoublePoint &a, const TDoublePoint &b, const TDoublePoint &c,
                           const TDoublePoint &d)
{
    // Each segment must separate the ends of the other; one test alone would accept a segment that
    // only meets the other's extension. An end lying on the other segment gives zero and so no
    // crossing.
    return OppositeSides(Orientation(a, b, c), Orientation(a, b, d))
           && OppositeSides(Orientation(c, d, a), Orientation(c, d, b));
}

double SegmentDirection(const TDoublePoint &a, const TDoublePoint &b, bool normalise)
{
    const double angle = std::atan2(b.Y - a.Y, b.X - a.X);
    if (!normalise || !(angle < 0))
        return angle;
    const double positive = angle + 2 * std::numbers::pi;
    // A tiny negative angle plus a full turn can round to the full turn itself; returning 0 keeps
    // the normalised result below it.
    return positive >= 2 * std::numbers::pi ? 0 : positive;
}
