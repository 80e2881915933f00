/*
 * Checks the distance and nearness relations between shapes of different kinds. Small figures with
 * round coordinates are built by Line and Square, then compared through IsNear,
 * IsWithinDistanceOf, ShapeDistance and ShapeSegmentWithinDistance. The rules depend on the pair
 * of kinds: some pairs measure a distance, while others look only at crossing or containment and
 * ignore the distance given.
 */
#include "library/geometry/figures/conversion/ShapeRelations.h"

#include "library/geometry/figures/multiparts/ShapeMultipart.h"
#include "library/geometry/figures/multipoints/ShapeMultipoint.h"
#include "library/geometry/figures/points/ShapePoint.h"

#include <gtest/gtest.h>

namespace {

std::unique_ptr<TShapePolyline> Line(const TModelPointDynArray &Points)
{
    return TShapeMultipart::CreateFromPoints<TShapePolyline>(Points);
}

std::unique_ptr<TShapePolygon> Square(double Size)
{
    return TShapeMultipart::CreateFromPoints<TShapePolygon>(
        {{0, 0}, {0, Size}, {Size, Size}, {Size, 0}});
}

} // namespace

TEST(ShapeRelations, PolylinesAreNearOnlyWhenTheyCross)
{
    auto a = Line({{0, 0}, {2, 2}});
    auto b = Line({{0, 2}, {2, 0}});
    EXPECT_TRUE(a->IsNear(*b, 0));
    auto c = Line({{0, 0}, {2, 0}});
    auto d = Line({{0, 1}, {2, 1}});
    // The lines run parallel, 1 apart. IsNear ignores the tolerance of 10 because they do not
    // cross, while IsWithinDistanceOf measures the gap and accepts a distance exactly equal to it.
    EXPECT_FALSE(c->IsNear(*d, 10));
    EXPECT_TRUE(c->IsWithinDistanceOf(*d, 1));
    EXPECT_FALSE(c->IsWithinDistanceOf(*d, 0.5));
    EXPECT_DOUBLE_EQ(ShapeDistance(*c, *d), 1);
}

TEST(ShapeRelations, PointsInsidePolygonsAreAtDistanceZero)
{
    auto square = Square(4);
    TShapePoint inside(ModelPoint(1, 1));
    // Two units right of the edge at X = 4, hence the distance 2 below.
    TShapePoint outside(ModelPoint(6, 1));
    EXPECT_EQ(ShapeDistance(inside, *square), 0);
    EXPECT_EQ(ShapeDistance(*square, inside), 0);
    EXPECT_DOUBLE_EQ(ShapeDistance(outside, *square), 2);
    EXPECT_TRUE(inside.IsWithinDistanceOf(*square, 0));
    // Against a polygon only containment counts.
    EXPECT_FALSE(outside.IsWithinDistanceOf(*square, 100));
    EXPECT_TRUE(square->IsNear(inside, 0));
}

TEST(ShapeRelations, MultipartsAgainstPolygonsAndPoints)
{
    auto big = Square(10);
    auto inner = TShapeMultipart::CreateFromPoints<TShapePolygon>({{1, 1}, {1, 2}, {2, 2}});
    EXPECT_TRUE(inner->IsWithinDistanceOf(*big, 0));
    // Starts inside the square but leaves it at X = 10, so it is not contained and even a distance
    // of 100 does not help.
    auto crossing = Line({{5, 5}, {15, 5}});
    EXPECT_FALSE(crossing->IsWithinDistanceOf(*big, 100));
    // A polyline is within Distance of a multipoint when every vertex of it is.
    TShapeMultipoint points(TModelPointDynArray{{0, 0}, {3, 0}});
    EXPECT_TRUE(Line({{0, 1}, {3, 1}})->IsWithinDistanceOf(points, 1));
    // The vertex (1.5, 1) is about 1.8 away from both points, which fails the whole line.
    EXPECT_FALSE(Line({{0, 1}, {1.5, 1}})->IsWithinDistanceOf(points, 1));
    EXPECT_DOUBLE_EQ(ShapeDistance(points, *Line({{0, 2}, {3, 2}})), 2);
}

TEST(ShapeRelations, SegmentsAgainstEachKind)
{
    TShapePoint point(ModelPoint(5, 1));
    // The nearest place on the segment is its end (4, 0), at about 1.41. The endless line through
    // it would be only 1 away, which the next check rules out.
    EXPECT_TRUE(ShapeSegmentWithinDistance(point, {0, 0}, {4, 0}, std::hypot(1, 1)));
    EXPECT_FALSE(ShapeSegmentWithinDistance(point, {0, 0}, {4, 0}, 1));
    auto square = Square(4);
    EXPECT_TRUE(ShapeSegmentWithinDistance(*square, {2, -1}, {2, 1}, 0));
    // A segment lying wholly inside the polygon does not count, whatever the distance.
    EXPECT_FALSE(ShapeSegmentWithinDistance(*square, {1, 1}, {2, 2}, 100));
    // One close point is enough: (2, 1) is 1 away and (9, 9) is ignored.
    TShapeMultipoint points(TModelPointDynArray{{9, 9}, {2, 1}});
    EXPECT_TRUE(ShapeSegmentWithinDistance(points, {0, 0}, {4, 0}, 1));
}
