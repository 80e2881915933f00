/*
 * Checks polygon and polyline measures: containment, signed distance, crossings, area, length and
 * centroid. Rings are stored without repeating the first point, so the edge from last to first is
 * implied for polygons and left out for open lines. Several functions come in two forms, one
 * taking a matrix of parts and one taking flat points with part lengths and a part count, and the
 * same input must give the same answer in both.
 */
#include "library/core/geometry/PolygonGeometry.h"
#include "library/core/tests/geometry/GeometryTestHelpers.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
// Runs counter-clockwise; edge 3 is the implied one, on the left, from (0, 10) back to (0, 0).
const TModelPointDynArray Square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
}

// The right and top sides belong to the square, the left and bottom ones do not. Squares set side
// by side therefore never both claim a point: with a neighbour from x = 10 to 20, (10, 5) is
// inside this one only.
TEST(PolygonGeometry, PointInPolygonSides)
{
    struct Case { TModelPoint p; bool inside; };
    const Case cases[] = {
        {{5, 5}, true},   {{0, 5}, false}, {{10, 5}, true}, {{5, 0}, false},
        {{5, 10}, true},  {{-1, 5}, false}, {{11, 5}, false}, {{5, 11}, false},
    };
    const TIntegerDynArray lengths{4};
    for (const Case &c : cases) {
        EXPECT_EQ(PointInPolygon(c.p, {Square}), c.inside) << c.p;
        EXPECT_EQ(PointInPolygonFlat(c.p, Square, lengths, 1), c.inside) << c.p;
    }
}

TEST(PolygonGeometry, HolesAndShortPartsInPointInPolygon)
{
    // Runs the same way as Square, so it is a hole by even-odd counting and not by direction.
    const TModelPointDynArray hole{{2, 2}, {8, 2}, {8, 8}, {2, 8}};
    // Two points enclose nothing. The line passes through (5, 5), where it could disturb the
    // result if it were not skipped.
    const TModelPointDynArray segment{{-100, -100}, {100, 100}};
    EXPECT_FALSE(PointInPolygon({5, 5}, {Square, hole}));
    EXPECT_TRUE(PointInPolygon({1, 5}, {Square, hole}));
    // One crossing with each ring makes two, an even number, hence outside.
    EXPECT_EQ(PolygonCrossingCount({5, 5}, {Square, hole}), 2);
    EXPECT_FALSE(PointInPolygon({0, 1}, {segment}));
    EXPECT_TRUE(PointInPolygon({5, 5}, {segment, Square}));

    // Flattened: the two-point part is skipped by its full length.
    TModelPointDynArray points = segment;
    points.insert(points.end(), Square.begin(), Square.end());
    EXPECT_TRUE(PointInPolygonFlat({5, 5}, points, TIntegerDynArray{2, 4}, 2));
    // A part claiming more points than there are is cut at the end of the points.
    EXPECT_TRUE(PointInPolygonFlat({5, 5}, points, TIntegerDynArray{2, 400}, 5));
    // A negative length must not move the start of the next part back, so the part of 400 still
    // begins at the square.
    EXPECT_TRUE(PointInPolygonFlat({5, 5}, points, TIntegerDynArray{2, -4, 400}, 3));
}

TEST(PolygonGeometry, NearlyFlatEdgesStillCountAsCrossings)
{
    // The right side passes the height 5 in an edge only 2e-13 high, as flattened curves
    // give at their joints.
    const TModelPointDynArray ring{{0, 0},         {10, 0}, {10, 5 - 1e-13},
                                   {10, 5 + 1e-13}, {10, 10}, {0, 10}};
    // The ray runs towards smaller x and meets both sides. Dropping the tiny edge would leave one
    // crossing and turn this outside point into an inside one.
    EXPECT_FALSE(PointInPolygon({20, 5}, {ring}));
    EXPECT_TRUE(PointInPolygon({5, 5}, {ring}));
    EXPECT_EQ(PolygonCrossingCount({20, 5}, {ring}), 2);
}

TEST(PolygonGeometry, PolylineDistanceSignsAndNearestFeature)
{
    // An L going right then up; its left side is up-left of the bend.
    const TModelPointDynMatrix parts{{{0, 0}, {10, 0}, {10, 10}}};
    // Distance is negative to the left of the line's direction and positive to the right. AtVertex
    // tells whether Index names a vertex or an edge.
    struct Case { TModelPoint p; double distance; TNearestFeature nearest; };
    const Case cases[] = {
        {{5, 3}, -3, {0, 0, false}},
        {{5, -3}, 3, {0, 0, false}},
        {{13, -4}, 5, {0, 1, true}},   // outside the bend
        {{10, 10}, 0, {0, 2, true}},   // on the last vertex
        {{7, 14}, -5, {0, 2, true}},   // beyond the last vertex, left of the last edge
        {{-3, -4}, 5, {0, 0, true}},   // before the first vertex, right of the first edge
    };
    for (const Case &c : cases) {
        TNearestFeature nearest;
        // For (7, 14) the nearest vertex is (10, 10), at offsets 3 and 4, so the size is 5; the
        // point is left of the upward edge, which makes the result -5.
        EXPECT_DOUBLE_EQ(PointPolylineDistance(c.p, parts, false, &nearest), c.distance) << c.p;
        EXPECT_EQ(nearest.Part, c.nearest.Part) << c.p;
        EXPECT_EQ(nearest.Index, c.nearest.Index) << c.p;
        EXPECT_EQ(nearest.AtVertex, c.nearest.AtVertex) << c.p;
    }
    TNearestFeature none;
    // Without parts there is no nearest feature: Part is -1, so it must be checked before it is
    // used as an index.
    EXPECT_EQ(PointPolylineDistance({0, 0}, {}, false, &none), EmptyCoordinate);
    EXPECT_EQ(none.Part, -1);
    // A part of one point has no direction, and its distance comes out positive.
    EXPECT_DOUBLE_EQ(PointPolylineDistance({3, 4}, {{{0, 0}}}, false), 5);
}

TEST(PolygonGeometry, PolygonDistanceIncludesTheClosingEdge)
{
    TNearestFeature nearest;
    // A point inside gets the third argument back in place of a distance, and no feature is
    // reported.
    EXPECT_EQ(PointPolygonDistance({5, 5}, {Square}, -1, &nearest), -1);
    EXPECT_EQ(nearest.Part, -1);
    EXPECT_DOUBLE_EQ(PointPolygonDistance({-2, 5}, {Square}, 0, &nearest), 2);
    EXPECT_EQ(nearest.Index, 3); // the closing edge from (0, 10) to (0, 0)
    EXPECT_FALSE(nearest.AtVertex);
    EXPECT_DOUBLE_EQ(PointPolygonDistance({-3, -4}, {Square}, 0, &nearest), 5);
    EXPECT_TRUE(nearest.AtVertex);
}

TEST(PolygonGeometry, CrossingsOfPartsAndPolylines)
{
    EXPECT_TRUE(SegmentCrossesParts({-5, 5}, {5, 5}, {Square}, true));
    EXPECT_FALSE(SegmentCrossesParts({-5, 5}, {5, 5}, {Square}, false)); // only the closing edge
    // The whole segment lies inside, so no side is crossed; crossing is not the same as
    // overlapping.
    EXPECT_FALSE(SegmentCrossesParts({2, 2}, {8, 8}, {Square}, true));

    const TIntegerDynArray four{4};
    EXPECT_TRUE(SegmentCrossesPolyline({-5, 5}, {5, 5}, Square, four, 1, true));
    // The part count of 1 admits only the empty first part, so the four points are not reached.
    EXPECT_FALSE(SegmentCrossesPolyline({-5, 5}, {5, 5}, Square, TIntegerDynArray{0, 4}, 1, true));

    const TModelPointDynArray line{{-5, 5}, {5, 5}};
    const TIntegerDynArray two{2};
    // The line meets the square only at its closing edge, so the result depends on the square's
    // closed flag. The swapped call shows that the order of the two lines does not matter.
    EXPECT_TRUE(PolylinesCross(line, two, 1, false, Square, four, 1, true));
    EXPECT_FALSE(PolylinesCross(line, two, 1, false, Square, four, 1, false));
    EXPECT_TRUE(PolylinesCross(Square, four, 1, true, line, two, 1, false));
}

TEST(PolygonGeometry, AreasSignedByOrientation)
{
    const TModelPointDynArray clockwise{{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    const TModelPointDynArray counterClockwise{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // The absolute flag drops the sign of the sum, not of each part: the opposite pair still gives
    // 1 - 1 = 0.
    struct Case { TModelPointDynMatrix parts; bool absolute; double area; };
    const Case cases[] = {
        {{clockwise}, false, 1},
        {{counterClockwise}, false, -1},
        {{counterClockwise}, true, 1},
        {{clockwise, counterClockwise}, true, 0},
        {{{{0, 0}, {5, 5}}}, false, 0},
    };
    for (const Case &c : cases) {
        EXPECT_DOUBLE_EQ(PolygonArea(c.parts, c.absolute), c.area);
        TModelPointDynArray points;
        TIntegerDynArray lengths;
        // Joins the parts into the flat form, so that both area functions face the same rows.
        for (const auto &part : c.parts) {
            points.insert(points.end(), part.begin(), part.end());
            lengths.push_back(int(part.size()));
        }
        EXPECT_DOUBLE_EQ(PolygonAreaFlat(points, lengths, int(lengths.size()), c.absolute), c.area);
    }
    EXPECT_TRUE(IsClockwiseRing(clockwise));
    EXPECT_FALSE(IsClockwiseRing(counterClockwise));
}

TEST(PolygonGeometry, LengthsAndPerimeters)
{
    // Three sides when open and four when closed; the single-point part adds 0.
    EXPECT_DOUBLE_EQ(PolylineLength({Square, {{5, 5}}}), 30);
    EXPECT_DOUBLE_EQ(PolygonPerimeter({Square, {{5, 5}}}), 40);
    // Two points are measured there and back, 5 + 5.
    EXPECT_DOUBLE_EQ(PolygonPerimeter({{{0, 0}, {3, 4}}}), 10);

    const TModelPointDynArray points{{0, 0}, {3, 0}, {3, 4}};
    const TDoubleDynArray z{0, 4, 4};
    // The first edge runs 3 and rises 4, so it is 5 long, and the level second edge adds 4.
    // Closing goes from (3, 4, 4) to the origin: sqrt(9 + 16 + 16).
    EXPECT_DOUBLE_EQ(PolylineLength3D(points, z), 9);
    EXPECT_DOUBLE_EQ(PolygonPerimeter3D(points, z), 9 + std::sqrt(41.0));
    // The lengths split the points after the second, so the edge of 4 between the parts is not
    // counted.
    EXPECT_DOUBLE_EQ(PolylineLength3D(points, z, TIntegerDynArray{2, 1}, 2), 5);
    // Missing heights are never read.
    EXPECT_DOUBLE_EQ(PolylineLength3D(points, TDoubleDynArray{0}), 0);
}

TEST(PolygonGeometry, CentroidsAndParallelograms)
{
    EXPECT_EQ(PointsCentroid(Square), DoublePoint(5, 5));
    EXPECT_TRUE(IsEmptyPoint(PointsCentroid({})));
    EXPECT_TRUE(IsEmptyPoint(PartsCentroid({{}, {}})));
    // The mean is taken over all points, (0 + 4 + 2) / 3 = 2; averaging the means of the parts
    // would give 1.5.
    EXPECT_EQ(PartsCentroid({{{0, 0}}, {{4, 2}, {2, 4}}}), DoublePoint(2, 2));

    // Here the points follow the outline, so the fourth is first + third - second.
    EXPECT_EQ(DoubleParallelogramFourthPoint({0, 0}, {1, 0}, {1, 1}), DoublePoint(0, 1));
    // Here the first point is the corner between the other two, so the fourth is second + third -
    // first.
    const TSinglePoint fourth = ParallelogramFourthPoint({0, 0}, {1, 0}, {0, 1});
    EXPECT_EQ(fourth.X, 1.0f);
    EXPECT_EQ(fourth.Y, 1.0f);
}
