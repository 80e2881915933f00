/*
 * Measures multipart polylines and polygons and tests them for containment and crossings. Matrix
 * and flattened inputs are first turned into a list of spans, one per part, so that one set of
 * helpers serves both forms. The helpers walk the edges through AnyEdge: a callback returning true
 * ends the walk, while one that sums or counts changes a captured variable and returns false to
 * see every edge. The two distance functions loop over the matrix themselves, because they also
 * report the part and index of the nearest feature.
 */
#include "library/core/geometry/PolygonGeometry.h"

#include "library/core/geometry/FlatParts.h"
#include "library/core/geometry/SegmentGeometry.h"

#include <cmath>
#include <vector>

using PartSpans = std::vector<std::span<const TModelPoint>>;

namespace {

// Calls edge(from, to) for each edge of the part, the closing edge last when closed.
template <class EdgeFunction>
bool AnyEdge(std::span<const TModelPoint> part, bool closed, EdgeFunction edge)
{
    // Written as i + 1 < size because size - 1 would wrap round to a huge unsigned number for an
    // empty part.
    for (std::size_t i = 0; i + 1 < part.size(); ++i)
        if (edge(part[i], part[i + 1]))
            return true;
    // A closed part of one point yields a zero-length edge from the point to itself; one of two
    // points yields its edge a second time, backwards.
    return closed && !part.empty() && edge(part.back(), part.front());
}

// The signed distance of a polyline's nearest feature: negative on the left.
double SignedByNearest(const TModelPoint &p, std::span<const TModelPoint> part, int index,
                       bool atVertex, double best)
{
    // At an inner vertex one edge cannot decide the side, so both edges meeting there are asked
    // through the corner test. The last vertex uses the edge before it; the first vertex and any
    // edge use the edge starting at the index.
    const std::size_t i = std::size_t(index);
    bool left;
    if (atVertex && i > 0 && i + 1 == part.size())
        left = PointOnLeft(part[i - 1], part[i], p);
    else if (atVertex && i > 0)
        left = PointInCornerWedge(p, part[i - 1], part[i], part[i + 1]);
    else if (i + 1 < part.size())
        left = PointOnLeft(part[i], part[i + 1], p);
    else
        left = false; // the only point of its part: no direction to have a side of
    return left ? -best : best;
}

// Counts the edges crossed by a ray from p towards smaller x. For the square (0,0), (0,2), (2,2),
// (2,0) and p = (1,1), the edge at x = 0 counts and the one at x = 2 does not, so the count is 1
// and p is inside.
int CrossingCount(const TModelPoint &p, const PartSpans &parts)
{
    int crossings = 0;
    for (std::span<const TModelPoint> part : parts) {
        if (part.size() < 3)
            continue;
        AnyEdge(part, true, [&](const TModelPoint &e1, const TModelPoint &e2) {
            // Only edges from one side of p's height to the other (a vertex at that height
            // counts as above). However short, such an edge counts: skipping nearly flat ones
            // would break the parity, and the division cannot blow up since the edge straddles.
            if ((e1.Y >= p.Y) == (e2.Y >= p.Y))
                return false;
            // The x where the edge reaches p's height: from (0,0) to (4,2) at height 1 it is 0 +
            // (0 - 1) * 4 / (0 - 2) = 2. The strict comparison below leaves out an edge passing
            // exactly through p.
            const double x = e1.X + (e1.Y - p.Y) * (e2.X - e1.X) / (e1.Y - e2.Y);
            if (x < p.X || std::isnan(x))
                ++crossings;
            return false;
        });
    }
    return crossings;
}

// Stops at the first crossing found. Touching or overlapping edges do not count, since the segment
// test asks for a proper crossing.
bool SegmentCrossesSpans(const TModelPoint &a, const TModelPoint &b, const PartSpans &parts,
                         bool closed)
{
    for (std::span<const TModelPoint> part : parts) {
        const bool crosses = AnyEdge(part, closed, [&](const TModelPoint &c, const TModelPoint &d) {
            return SegmentsCrossProperly(a, b, c, d);
        });
        if (crosses)
            return true;
    }
    return false;
}

// Parts with fewer than minimumPoints points add nothing to the sum.
double EdgeLengthSum(const PartSpans &parts, bool closed, std::size_t minimumPoints)
{
    double length = 0;
    for (std::span<const TModelPoint> part : parts) {
        if (part.size() < minimumPoints)
            continue;
        AnyEdge(part, closed, [&](const TModelPoint &a, const TModelPoint &b) {
            length += DoublePointDistance(a, b);
            return false;
        });
    }
    return length;
}

// The same in 3D: the heights are found by each point's index in the whole array.
double EdgeLengthSum3D(std::span<const TModelPoint> points, std::span<const double> z,
                       const PartSpans &parts, bool closed, std::size_t minimumPoints)
{
    double length = 0;
    for (std::span<const TModelPoint> part : parts) {
        if (part.size() < minimumPoints)
            continue;
        // The parts must be views into points itself, not copies: the pointer difference gives the
        // part's offset and so its place in z.
        const std::size_t first = std::size_t(part.data() - points.data());
        if (first + part.size() > z.size())
            break; // no heights for these points
        // Takes the point by reference because its address yields the index; a copied point would
        // give a meaningless one.
        auto height = [&](const TModelPoint &p) { return z[std::size_t(&p - points.data())]; };
        AnyEdge(part, closed, [&](const TModelPoint &a, const TModelPoint &b) {
            length += Distance3D(a, b, height(a), height(b));
            return false;
        });
    }
    return length;
}

// Parts running in opposite directions offset each other, and the absolute value is taken of the
// total only. A clockwise 4 x 4 ring (16) with a counter-clockwise 2 x 2 hole (-4) gives 12.
double SignedAreaSum(const PartSpans &parts, bool absolute)
{
    double area = 0;
    for (std::span<const TModelPoint> part : parts)
        if (part.size() >= 3)
            area += RingSignedArea(part);
    return absolute ? std::fabs(area) : area;
}

} // namespace

double PointPolylineDistance(const TModelPoint &p, const TModelPointDynMatrix &parts,
                             bool unsignedDistance, TNearestFeature *nearest)
{
    double best = EmptyCoordinate;
    TNearestFeature found;
    for (std::size_t k = 0; k < parts.size(); ++k) {
        const TModelPointDynArray &part = parts[k];
        // Vertices are tried before edges, and an edge must be strictly nearer to replace one. So
        // when the nearest spot is an end of an edge, the vertex stays the result and
        // SignedByNearest can look at both edges of the corner.
        for (std::size_t n = 0; n < part.size(); ++n) {
            const double distance = DoublePointDistance(p, part[n]);
            if (distance < best) {
                best = distance;
                found = {int(k), int(n), true};
            }
        }
        for (std::size_t n = 0; n + 1 < part.size(); ++n) {
            const double distance = PointSegmentDistance(p, part[n], part[n + 1], true);
            if (distance < best) {
                best = distance;
                found = {int(k), int(n), false};
            }
        }
    }
    if (nearest)
        *nearest = found;
    // Part is still -1 when no feature was nearer than EmptyCoordinate; there is then no part to
    // index and no side to determine.
    if (unsignedDistance || found.Part < 0)
        return best;
    return SignedByNearest(p, parts[std::size_t(found.Part)], found.Index, found.AtVertex, best);
}

double PointPolygonDistance(const TModelPoint &p, const TModelPointDynMatrix &parts,
                            double inside, TNearestFeature *nearest)
{
    TNearestFeature found;
    double best = inside;
    // For a point inside, nothing is searched: the result is the caller's value and nearest
    // receives Part and Index of -1. Parts of one or two points cannot contain p, yet they do take
    // part in the distance search below.
    if (!PointInPolygon(p, parts)) {
        best = EmptyCoordinate;
        for (std::size_t k = 0; k < parts.size(); ++k) {
            const TModelPointDynArray &part = parts[k];
            for (std::size_t n = 0; n < part.size(); ++n) {
                const double toVertex = DoublePointDistance(p, part[n]);
                if (toVertex < best) {
                    best = toVertex;
                    found = {int(k), int(n), true};
                }
                // The remainder leads from the last vertex back to the first, which adds the
                // closing edge. In a one-point part, next is the vertex itself.
                const TModelPoint &next = part[(n + 1) % part.size()];
                const double toEdge = PointSegmentDistance(p, part[n], next, true);
                if (toEdge < best) {
                    best = toEdge;
                    found = {int(k), int(n), false};
                }
            }
        }
    }
    if (nearest)
        *nearest = found;
    return best;
}

// An odd number of crossings means inside. The parts are counted together, so a point in a hole
// crosses both rings and comes out even, whichever way the rings run.
bool PointInPolygon(const TModelPoint &p, const TModelPointDynMatrix &parts)
{
    return PolygonCrossingCount(p, parts) % 2 == 1;
}

int PolygonCrossingCount(const TModelPoint &p, const TModelPointDynMatrix &parts)
{
    return CrossingCount(p, MatrixPartSpans(parts));
}

bool PointInPolygonFlat(const TModelPoint &p, std::span<const TModelPoint> points,
                        std::span<const int> lengths, int partCount)
{
    return CrossingCount(p, FlatPartSpans(points, lengths, partCount)) % 2 == 1;
}

bool SegmentCrossesParts(const TModelPoint &a, const TModelPoint &b,
                         const TModelPointDynMatrix &parts, bool closed)
{
    return SegmentCrossesSpans(a, b, MatrixPartSpans(parts), closed);
}

bool SegmentCrossesPolyline(const TModelPoint &a, const TModelPoint &b,
                            std::span<const TModelPoint> points, std::span<const int> lengths,
                            int partCount, bool closed)
{
    return SegmentCrossesSpans(a, b, FlatPartSpans(points, lengths, partCount), closed);
}

bool PolylinesCross(std::span<const TModelPoint> points1, std::span<const int> lengths1,
                    int partCount1, bool closed1, std::span<const TModelPoint> points2,
                    std::span<const int> lengths2, int partCount2, bool closed2)
{
    // Built once, ahead of the loops, since every edge of the first shape is tested against it.
    // Only edges are compared, so a shape lying wholly within the other gives false.
    const PartSpans second = FlatPartSpans(points2, lengths2, partCount2);
    for (std::span<const TModelPoint> part : FlatPartSpans(points1, lengths1, partCount1)) {
        const bool crosses = AnyEdge(part, closed1, [&](const TModelPoint &a, const TModelPoint &b) {
            return SegmentCrossesSpans(a, b, second, closed2);
        });
        if (crosses)
            return true;
    }
    return false;
}

double PolylineLength(const TModelPointDynMatrix &parts)
{
    return EdgeLengthSum(MatrixPartSpans(parts), false, 2);
}

double PolylineLength3D(std::span<const TModelPoint> points, std::span<const double> z,
                        std::span<const int> lengths, int partCount)
{
    return EdgeLengthSum3D(points, z, FlatPartSpans(points, lengths, partCount), false, 2);
}

// The whole array is treated as a single part, so no lengths are needed.
double PolylineLength3D(std::span<const TModelPoint> points, std::span<const double> z)
{
    return EdgeLengthSum3D(points, z, {points}, false, 2);
}

// A two-point part is measured there and back: (0,0) and (3,4) give 10.
double PolygonPerimeter(const TModelPointDynMatrix &parts)
{
    return EdgeLengthSum(MatrixPartSpans(parts), true, 2);
}

double PolygonPerimeter3D(std::span<const TModelPoint> points, std::span<const double> z,
                          std::span<const int> lengths, int partCount)
{
    return EdgeLengthSum3D(points, z, FlatPartSpans(points, lengths, partCount), true, 2);
}

double PolygonPerimeter3D(std::span<const TModelPoint> points, std::span<const double> z)
{
    return EdgeLengthSum3D(points, z, {points}, true, 2);
}

// Adds up twice the signed trapezoid area between each edge and the x axis. For (0,0), (0,2),
// (2,2), (2,0) only the top edge contributes, 2 * (2 + 2) = 8, so the area is 4.
double RingSignedArea(std::span<const TModelPoint> ring)
{
    double twice = 0;
    AnyEdge(ring, true, [&](const TModelPoint &a, const TModelPoint &b) {
        twice += (b.X - a.X) * (b.Y + a.Y);
        return false;
    });
    return twice / 2;
}

// A ring of zero area, including an empty one, counts as clockwise.
bool IsClockwiseRing(std::span<const TModelPoint> ring)
{
    return RingSignedArea(ring) >= 0;
}

double PolygonArea(const TModelPointDynMatrix &parts, bool absolute)
{
    return SignedAreaSum(MatrixPartSpans(parts), absolute);
}

double PolygonAreaFlat(std::span<const TModelPoint> points, std::span<const int> lengths,
                       int partCount, bool absolute)
{
    return SignedAreaSum(FlatPartSpans(points, lengths, partCount), absolute);
}

// Averages the vertices, not the enclosed area: densely placed points pull the result towards
// them, and a first point repeated at the end weighs twice.
TModelPoint PointsCentroid(std::span<const TModelPoint> points)
{
    if (points.empty())
        return EmptyPoint;
    TModelPoint sum{0, 0};
    for (const TModelPoint &p : points)
        sum = AddPoints(sum, p);
    return {sum.X / double(points.size()), sum.Y / double(points.size())};
}

// Pools the points of all parts before averaging, so a part weighs by its number of points. One
// point at x = 0 and a part with two at x = 3 give 2, not 1.5.
TModelPoint PartsCentroid(const TModelPointDynMatrix &parts)
{
    TModelPointDynArray all;
    for (const TModelPointDynArray &part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return PointsCentroid(all);
}

// With (0,0), (4,0), (4,3) as consecutive corners the result is (0,3).
TDoublePoint DoubleParallelogramFourthPoint(const TDoublePoint &p0, const TDoublePoint &p1,
                                            const TDoublePoint &p2)
{
    return {p0.X + p2.X - p1.X, p0.Y + p2.Y - p1.Y};
}

// Here p0 is the shared corner and p1 and p2 its neighbours, unlike the double version: (0,0),
// (4,0), (0,3) give (4,3).
TSinglePoint ParallelogramFourthPoint(const TSinglePoint &p0, const TSinglePoint &p1,
                                      const TSinglePoint &p2)
{
    return {p1.X + p2.X - p0.X, p1.Y + p2.Y - p0.Y};
}
