/*
 * Builds small planar nets and checks the nodes, ribs and rings that result. The order of calls
 * matters: the extent comes first, then contours or segments are added, then the pending segments
 * are inserted, and the rib lists are built before simplifying or reading contours back. Rings
 * runs that whole sequence for tests that care only about the resulting contours, while the others
 * make the calls themselves to look at a single stage.
 */
#include "library/geometry/net/GeometricNet.h"

#include "library/core/geometry/DoubleRects.h"
#include "library/core/geometry/PolygonGeometry.h"

#include <gtest/gtest.h>

namespace {

TModelPointDynArray Ring(std::initializer_list<TModelPoint> points)
{
    return TModelPointDynArray(points);
}

// One layer, contours added closed, segments inserted, rib lists built.
TModelPointDynMatrix Rings(const TModelPointDynMatrix &parts, bool *changed = nullptr)
{
    TGeometricNet net(1);
    // The extent sets the tolerance and the snapping grid, so it has to be known before points are
    // added.
    net.SetExtent(PointMatrixBounds(parts));
    net.AddContours(parts, nullptr, true, 0, nullptr);
    // Added contours only wait until this call, which turns them into ribs and splits them where
    // they cross. The rib lists must therefore be built after it.
    net.InsertPendingSegments();
    net.BuildNodeRibLists();
    if (changed)
        *changed = net.Changed();
    TModelPointDynMatrix rings;
    net.GetContours(rings, nullptr, true, 0, nullptr);
    return rings;
}

// Points are compared index by index, so the starting vertex and the direction of a ring have to
// match as well as its shape.
void ExpectPoints(const TModelPointDynArray &actual, const TModelPointDynArray &expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i].X, expected[i].X, 1e-9) << i;
        EXPECT_NEAR(actual[i].Y, expected[i].Y, 1e-9) << i;
    }
}

}  // namespace

TEST(GeometricNet, ToleranceAndSnapping)
{
    TGeometricNet pointNet(0);
    EXPECT_EQ(pointNet.LayerCount(), 1);
    // An extent of zero size gives a zero tolerance, and snapping then returns the coordinate
    // unrounded.
    pointNet.SetExtent(DoubleRect(3, 3, 3, 3));
    EXPECT_EQ(pointNet.Tolerance(), 0);
    EXPECT_EQ(pointNet.SnapPoint({0.123456789, 1}).X, 0.123456789);

    TGeometricNet net(1);
    // A width of 1000 gives a tolerance of 1e-6, while points snap to a step ten times finer:
    // 0.12345678 is 1234567.8 steps of 1e-7 and rounds to 0.1234568.
    net.SetExtent(DoubleRect(0, 0, 1000, 500));
    EXPECT_DOUBLE_EQ(net.Tolerance(), 1e-6);
    EXPECT_DOUBLE_EQ(net.SnapPoint({0.12345678, 0}).X, 0.1234568);
    // A coordinate off the grid's integer range leaves the whole point as it is.
    const TModelPoint far = net.SnapPoint({0.12345678, EmptyCoordinate});
    EXPECT_EQ(far.X, 0.12345678);
}

TEST(GeometricNet, NodesAndContoursThatAddNothing)
{
    TGeometricNet net(1);
    net.SetExtent(DoubleRect(0, 0, 10, 10));
    TGeomNetNode *first = net.AddNode({1, 1}, 5, 6);
    // A second node at the same place returns the existing one, and the first Z and M win: 7 and 8
    // are dropped.
    EXPECT_EQ(net.AddNode({1, 1}, 7, 8), first);
    EXPECT_EQ(first->Z, 5);
    EXPECT_EQ(first->M, 6);
    net.ForbidNodeDuplicates = true;
    EXPECT_THROW(net.AddNode({1, 1}, 0, 0), EForbidNodeDuplicates);

    TGeometricNet rings(1);
    rings.SetExtent(DoubleRect(0, 0, 10, 10));
    // As a closed contour two points enclose nothing and leave no rib; as an open one they make a
    // single rib, counted once on layer 0.
    const TModelPointDynArray two{{0, 0}, {5, 5}};
    rings.AddContour(two, true, 0);
    rings.InsertPendingSegments();
    EXPECT_EQ(rings.GetRibCount(), 0);
    rings.AddContour(two, false, 0);
    rings.InsertPendingSegments();
    ASSERT_EQ(rings.GetRibCount(), 1);
    EXPECT_EQ(rings.GetRib(0)->Counters[0], 1);
    // The net was made with one layer, so layer index 1 is out of range.
    EXPECT_THROW(rings.AddContour(two, false, 1), Exception);
}

TEST(GeometricNet, SquaresSharingAnEdgeGiveOneClockwiseRing)
{
    bool changed = true;
    const TModelPointDynMatrix rings =
        Rings({Ring({{0, 0}, {1, 0}, {1, 1}, {0, 1}}), Ring({{1, 0}, {2, 0}, {2, 1}, {1, 1}})},
              &changed);
    ASSERT_EQ(rings.size(), 1u);
    // The edge from (1, 0) to (1, 1) belongs to both squares and drops out. Its ends stay as
    // vertices because Simplify is not called, which makes six points. Both inputs run
    // counter-clockwise, yet the result is clockwise.
    ExpectPoints(rings[0], {{0, 0}, {0, 1}, {1, 1}, {2, 1}, {2, 0}, {1, 0}});
    EXPECT_TRUE(IsClockwiseRing(rings[0]));
}

TEST(GeometricNet, AHoleComesOutCounterClockwiseWhateverItsInputOrientation)
{
    const TModelPointDynArray outer{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    // The hole is listed clockwise, so the second pass feeds it counter-clockwise. The output
    // direction has to follow from the nesting and not from the input.
    for (bool reversedHole : {false, true}) {
        TModelPointDynArray hole{{2, 2}, {2, 4}, {4, 4}, {4, 2}};
        if (reversedHole)
            std::reverse(hole.begin(), hole.end());
        const TModelPointDynMatrix rings = Rings({outer, hole});
        ASSERT_EQ(rings.size(), 2u);
        EXPECT_TRUE(IsClockwiseRing(rings[0]));
        EXPECT_FALSE(IsClockwiseRing(rings[1]));
        EXPECT_EQ(rings[1].size(), 4u);
    }
}

TEST(GeometricNet, ASelfCrossingRingSplitsAtTheCrossing)
{
    bool changed = false;
    // The edges (0, 0)-(2, 2) and (2, 0)-(0, 2) cross at (1, 1). That point becomes a new node,
    // shared by both resulting triangles.
    const TModelPointDynMatrix rings = Rings({Ring({{0, 0}, {2, 2}, {2, 0}, {0, 2}})}, &changed);
    EXPECT_TRUE(changed);
    ASSERT_EQ(rings.size(), 2u);
    ExpectPoints(rings[0], {{0, 0}, {0, 2}, {1, 1}});
    ExpectPoints(rings[1], {{1, 1}, {2, 2}, {2, 0}});
}

TEST(GeometricNet, SimplifyDropsAPointInTheMiddleOfAnEdge)
{
    TGeometricNet net(1);
    const TModelPointDynMatrix parts{Ring({{0, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}})};
    net.SetExtent(PointMatrixBounds(parts));
    net.AddContours(parts, nullptr, true, 0, nullptr);
    net.InsertPendingSegments();
    net.BuildNodeRibLists();
    // The point (1, 0) lies on the straight edge from (0, 0) to (2, 0), so it goes and the four
    // corners remain. The contours are read afterwards without building the rib lists again.
    net.Simplify();
    EXPECT_EQ(net.GetNodeCount(), 4);
    TModelPointDynMatrix rings;
    net.GetContours(rings, nullptr, true, 0, nullptr);
    ASSERT_EQ(rings.size(), 1u);
    EXPECT_EQ(rings[0].size(), 4u);
}

TEST(GeometricNet, HeightsAtACrossing)
{
    // In the first case the rib has height 1 at x = 1 and the segment has 4, and their mean is
    // 2.5. In the second the mean of 0, 2, 5 and 5 is 3.
    struct Case {
        TModelPoint A, B;
        double ZA, ZB;
        TModelPoint C, D;
        double ZC, ZD;
        double Expected;
    } cases[] = {
        // Interpolated by x along both lines.
        {{0, 0}, {2, 2}, 0, 2, {0, 2}, {2, 0}, 4, 4, 2.5},
        // x fails on the vertical rib, y on the horizontal segment: the mean of the four.
        {{1, 0}, {1, 2}, 0, 2, {0, 1}, {2, 1}, 5, 5, 3},
        // All equal: the rib's first value.
        {{0, 0}, {2, 2}, 7, 7, {0, 2}, {2, 0}, 7, 7, 7},
    };
    for (const Case &c : cases) {
        TGeometricNet net(1);
        net.SetExtent(DoubleRect(0, 0, 2, 2));
        net.AddSegment(net.AddNode(c.A, c.ZA, 0), net.AddNode(c.B, c.ZB, 0), 0);
        // Inserting A-B before C-D is added makes A-B the existing rib and C-D the segment that
        // crosses it.
        net.InsertPendingSegments();
        net.AddSegment(net.AddNode(c.C, c.ZC, 0), net.AddNode(c.D, c.ZD, 0), 0);
        net.InsertPendingSegments();
        // Four end nodes and the crossing make five, so the crossing has index 4. Both lines are
        // split there, which gives four ribs.
        ASSERT_EQ(net.GetNodeCount(), 5);
        EXPECT_DOUBLE_EQ(net.GetNode(4)->Point.X, 1);
        EXPECT_DOUBLE_EQ(net.GetNode(4)->Z, c.Expected);
        EXPECT_EQ(net.GetRibCount(), 4);
    }
}

TEST(GeometricNet, ForbiddenCrossingRaises)
{
    TGeometricNet net(1);
    net.SetExtent(DoubleRect(0, 0, 2, 2));
    net.ForbidSegmentCross = true;
    net.AddSegment(net.AddNode({0, 0}, 0, 0), net.AddNode({2, 2}, 0, 0), 0);
    net.InsertPendingSegments();
    net.AddSegment(net.AddNode({0, 2}, 0, 0), net.AddNode({2, 0}, 0, 0), 0);
    // Adding the crossing segment is accepted; the crossing is found only when the pending
    // segments are inserted.
    EXPECT_THROW(net.InsertPendingSegments(), EForbidSegmentCross);
}
