/*
 * Answers how two shapes lie to each other: within a distance, near, how far apart, or met by a
 * segment. Each entry point sorts its shapes by dynamic_cast into point, multipoint and multipart,
 * and the last cast is to a reference, so a shape of another kind throws std::bad_cast. Distances
 * are measured from the vertices of one shape to the other through GetDistance, whose second
 * argument 0 is the value given inside a polygon. Polygon targets are tested by containment and
 * edge crossing instead, and Distance plays no part there.
 */
#include "library/geometry/figures/conversion/ShapeRelations.h"

#include "library/core/geometry/PolygonGeometry.h"
#include "library/core/geometry/SegmentGeometry.h"
#include "library/geometry/figures/multiparts/ShapeMultipart.h"
#include "library/geometry/figures/multipoints/ShapeMultipoint.h"
#include "library/geometry/figures/points/ShapePoint.h"

#include <algorithm>

namespace {

// Start value for the search of a minimum, above real distances; it is also what LeastDistanceTo
// returns when there are no points.
constexpr double Farthest = 1.7e308;

bool IsPointKind(const TShapeFigure &Shape)
{
    return Shape.GetBaseShapeType() == ShapeTypes::Point ||
           Shape.GetBaseShapeType() == ShapeTypes::Multipoint;
}

// The points of a point or multipoint, or the vertices of a multipart, part after part.
TModelPointDynArray VerticesOf(TShapeFigure &Shape)
{
    if (auto *point = dynamic_cast<TShapePoint *>(&Shape))
        return {point->Point()};
    if (auto *multipoint = dynamic_cast<TShapeMultipoint *>(&Shape))
        return multipoint->Points();
    return dynamic_cast<TShapeMultipart &>(Shape).GetAllPoints();
}

// Inside a polygon Other, else within Distance of Other.
bool PointPasses(const TModelPoint &Point, TShapeFigure &Other, double Distance)
{
    if (Other.IsPolygon())
        return dynamic_cast<TShapeMultipart &>(Other).ContainsPoint(Point, false);
    return Other.GetDistance(Point, 0) <= Distance;
}

bool AllWithin(const TModelPointDynArray &Points, TShapeFigure &Other, double Distance)
{
    return std::all_of(Points.begin(), Points.end(), [&](const TModelPoint &point) {
        return Other.GetDistance(point, 0) <= Distance;
    });
}

// Every vertex of Other but the last of each of its parts.
bool InnerVerticesWithin(TShapeMultipart &Other, TShapeFigure &Shape, double Distance)
{
    // The bound is written i + 1 < size because size() - 1 would wrap round for an empty part. A
    // part of four vertices tests indexes 0 to 2, a part of one vertex tests none.
    for (const TModelPointDynArray &part : Other.Parts())
        for (std::size_t i = 0; i + 1 < part.size(); ++i)
            if (Shape.GetDistance(part[i], 0) > Distance)
                return false;
    return true;
}

bool MultipartInsidePolygon(TShapeMultipart &Shape, TShapeMultipart &Other)
{
    // Must come first: GetPointByGlobalIndex(0) raises an index error on a shape without points.
    if (Other.GetTotalPointCount() == 0 || Shape.GetTotalPointCount() == 0)
        return false;
    if (!Other.ContainsPoint(Shape.GetPointByGlobalIndex(0), false) || Shape.EdgesIntersect(Other))
        return false;
    if (!Shape.IsPolygon())
        return true;
    // A polygon part does not repeat its first vertex, so the segment from its last vertex back to
    // its first is tested here on its own. The 0 has no effect, as Other is a multipart.
    for (const TModelPointDynArray &part : Shape.Parts())
        if (part.size() >= 2 && ShapeSegmentWithinDistance(Other, part.front(), part.back(), 0))
            return false;
    return true;
}

bool MultipartWithin(TShapeMultipart &Shape, TShapeFigure &Other, double Distance)
{
    if (Other.IsPolygon())
        return MultipartInsidePolygon(Shape, dynamic_cast<TShapeMultipart &>(Other));
    const TModelPointDynArray vertices = Shape.GetAllPoints();
    if (vertices.empty() || !AllWithin(vertices, Other, Distance))
        return false;
    // Closeness to a line is checked in both directions. With Distance 1, a Shape (0,0)-(10,0)
    // lies wholly on Other (0,0)-(50,0)-(100,0), yet the vertex (50,0) is 40 away from Shape, so
    // the answer is false.
    if (auto *polyline = dynamic_cast<TShapeMultipart *>(&Other))
        return polyline->GetTotalPointCount() > 0 && InnerVerticesWithin(*polyline, Shape, Distance);
    return true;
}

double LeastDistanceTo(TShapeFigure &Shape, const TModelPointDynArray &Points)
{
    double least = Farthest;
    for (const TModelPoint &point : Points)
        least = std::min(least, Shape.GetDistance(point, 0));
    return least;
}

} // namespace

bool TShapeFigure::IsWithinDistanceOf(TShapeFigure &Other, double Distance)
{
    if (auto *point = dynamic_cast<TShapePoint *>(this))
        return PointPasses(point->Point(), Other, Distance);
    // all_of is true for an empty range, so a multipoint without points has to be refused
    // separately.
    if (auto *multipoint = dynamic_cast<TShapeMultipoint *>(this))
        return !multipoint->Points().empty() &&
               std::all_of(multipoint->Points().begin(), multipoint->Points().end(),
                           [&](const TModelPoint &p) { return PointPasses(p, Other, Distance); });
    return MultipartWithin(dynamic_cast<TShapeMultipart &>(*this), Other, Distance);
}

bool TShapeFigure::IsNear(TShapeFigure &Other, double Distance)
{
    if (IsPointKind(*this))
        return IsWithinDistanceOf(Other, Distance);
    // The point kind has to be the one that is tested against the other shape, hence the swapped
    // roles.
    if (IsPointKind(Other))
        return Other.IsWithinDistanceOf(*this, Distance);
    return dynamic_cast<TShapeMultipart &>(*this).EdgesIntersect(
        dynamic_cast<TShapeMultipart &>(Other));
}

double ShapeDistance(TShapeFigure &A, TShapeFigure &B)
{
    if (auto *point = dynamic_cast<TShapePoint *>(&A))
        return B.GetDistance(point->Point(), 0);
    if (auto *point = dynamic_cast<TShapePoint *>(&B))
        return A.GetDistance(point->Point(), 0);
    if (A.GetBaseShapeType() == ShapeTypes::Multipoint)
        return LeastDistanceTo(B, VerticesOf(A));
    if (B.GetBaseShapeType() == ShapeTypes::Multipoint)
        return LeastDistanceTo(A, VerticesOf(B));
    // Both directions are needed because the nearest vertex may belong to either shape. For A
    // (0,0)-(100,0) and B (50,5)-(50,30), A's vertices are about 50 from B, but B's vertex (50,5)
    // is 5 from A, so the result is 5.
    return std::min(LeastDistanceTo(B, VerticesOf(A)), LeastDistanceTo(A, VerticesOf(B)));
}

bool ShapeSegmentWithinDistance(TShapeFigure &Shape, const TModelPoint &A, const TModelPoint &B,
                                double Distance)
{
    if (auto *multipart = dynamic_cast<TShapeMultipart *>(&Shape))
        return SegmentCrossesParts(A, B, multipart->Parts(), multipart->IsPolygon());
    const TModelPointDynArray points = VerticesOf(Shape);
    return std::any_of(points.begin(), points.end(), [&](const TModelPoint &point) {
        return PointSegmentDistance(point, A, B, true) <= Distance;
    });
}
