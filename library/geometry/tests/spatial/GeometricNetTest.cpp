/*
 * Checks a planar net of nodes and ribs that takes in contours, splits them where they meet and
 * gives back clean rings. The order of calls matters: SetExtent fixes the tolerance and grid,
 * contours or segments are then added, InsertPendingSegments turns them into ribs,
 * BuildNodeRibLists links ribs to nodes, and GetContours walks the result. A rib holds one counter
 * per layer for how often it was added. In the rings checked here outer boundaries come out
 * clockwise and holes counter-clockwise.
 */
#include "library/geometry/spatial/GeometricNet.h"

#include "library/core/tests/geometry/GeometryTestHelpers.h"
#include "platform/testing/QtPrinters.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Twice the signed area: positive counter-clockwise.
double SignedArea(const TModelPointDynArray &ring)
{
    double area = 0;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        // The index wraps round, so the side from the last point back to the first is included
        // although the ring does not repeat a point.
        const TModelPoint &a = ring[i], &b = ring[(i + 1) % ring.size()];
        area += a.X * b.Y - b.X * a.Y;
    }
    return area;
}

// The rings of one layer of closed contours.
TModelPointDynMatrix Rings(const TModelPointDynMatrix &contours, bool simplify = false,
                           bool *changed = nullptr)
{
    TGeometricNet net(1);
    net.SetExtent({0, 10, 10, 0});
    net.AddContours(contours, nullptr, true, 0, nullptr);
    net.InsertPendingSegments();
    net.BuildNodeRibLists();
    // Simplify runs on the linked net, after BuildNodeRibLists and before the rings are read.
    if (simplify)
        net.Simplify();
    if (changed)
        *changed = net.Changed();
    TModelPointDynMatrix rings;
    net.GetContours(rings, nullptr, true, 0, nullptr);
    return rings;
}

TModelPointDynArray Square(double left, double bottom, double size, bool clockwise)
{
    TModelPointDynArray ring{{left, bottom}, {left + size, bottom}, {left + size, bottom + size},
                             {left, bottom + size}};
    // Reversing also moves the starting corner to the upper left, so the tests see a different
    // start as well as a different direction.
    if (clockwise)
        std::reverse(ring.begin(), ring.end());
    return ring;
}

} // namespace

TEST(GeometricNet, ToleranceAndGrid)
{
    // Zero layers are raised to one. An extent without size gives tolerance 0, and points then
    // keep their coordinates unrounded.
    TGeometricNet point(0);
    EXPECT_EQ(point.LayerCount(), 1);
    point.SetExtent({5, 5, 5, 5});
    EXPECT_EQ(point.Tolerance(), 0);
    EXPECT_EQ(point.SnapPoint({0.12345678, 3}), (TModelPoint{0.12345678, 3}));

    TGeometricNet net(1);
    // The extent is left, top, right, bottom. The tolerance 1e-6 is a billionth of the width 1000,
    // and points are rounded to a tenth of it: 0.12345678 / 1e-7 = 1234567.8 becomes 1234568.
    net.SetExtent({0, 500, 1000, 0});
    EXPECT_DOUBLE_EQ(net.Tolerance(), 1e-6);
    const TModelPoint snapped = net.SnapPoint({0.12345678, 0});
    EXPECT_NEAR(snapped.X, 0.1234568, 1e-15);
    EXPECT_EQ(snapped.Y, 0);
    EXPECT_EQ(net.SnapPoint(EmptyPoint), EmptyPoint) << "beyond the grid: unchanged";
}

TEST(GeometricNet, NodesAndSegments)
{
    TGeometricNet net(1);
    net.SetExtent({0, 10, 10, 0});
    TGeomNetNode *first = net.AddNode({1, 1}, 5, 7);
    // Adding at an occupied place returns the existing node, and the first height and measure win
    // over the new ones.
    EXPECT_EQ(net.AddNode({1, 1}, 6, 8), first);
    EXPECT_EQ(first->Z, 5);
    EXPECT_EQ(first->M, 7);
    EXPECT_EQ(net.GetNodeCount(), 1);

    const TModelPointDynArray two{{3, 3}, {4, 4}};
    net.AddContour(two, true, 0);
    net.InsertPendingSegments();
    EXPECT_EQ(net.GetRibCount(), 0) << "a closed ring of two points adds nothing";
    // As an open chain the same two points do give one rib, counted once on the single layer.
    net.AddContour(two, false, 0);
    net.InsertPendingSegments();
    ASSERT_EQ(net.GetRibCount(), 1);
    EXPECT_EQ(net.GetRib(0)->Counters, std::vector<int>{1});
    // Plain insertion is no change; the flag is for alterations such as splits.
    EXPECT_FALSE(net.Changed());

    // Switched on late, the rule still applies to the node added earlier at (1, 1).
    net.ForbidNodeDuplicates = true;
    try {
        net.AddNode({1, 1}, 0, 0);
        FAIL();
    } catch (const EForbidNodeDuplicates &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Дублирующиеся узлы запрещены"));
    }
}

TEST(GeometricNet, TwoSquaresSharingAnEdgeGiveOneClockwiseRing)
{
    TGeometricNet net(1);
    net.SetExtent({0, 10, 10, 0});
    net.AddContours({Square(0, 0, 1, false), Square(1, 0, 1, true)}, nullptr, true, 0, nullptr);
    net.InsertPendingSegments();
    int sharedCount = 0;
    for (int i = 0; i < net.GetRibCount(); ++i) {
        const TGeomNetRib *rib = net.GetRib(i);
        // Both ends at x = 1 identify the side common to the two squares.
        if (rib->First->Point.X == 1 && rib->Second->Point.X == 1)
            sharedCount = rib->Counters[0];
    }
    // The side was added by both squares. With the even count 2 it separates nothing and is
    // missing from the ring, though its ends remain as points.
    EXPECT_EQ(sharedCount, 2);
    net.BuildNodeRibLists();
    TModelPointDynMatrix rings;
    net.GetContours(rings, nullptr, true, 0, nullptr);
    ASSERT_EQ(rings.size(), 1u);
    EXPECT_EQ(rings[0], (TModelPointDynArray{{0, 0}, {0, 1}, {1, 1}, {2, 1}, {2, 0}, {1, 0}}));
    EXPECT_LT(SignedArea(rings[0]), 0);
}

TEST(GeometricNet, AHoleComesOutCounterClockwise)
{
    // The four combinations show that the direction of the output does not depend on that of the
    // input. The outer ring comes first and starts at (0, 0).
    for (bool outerClockwise : {false, true})
        for (bool innerClockwise : {false, true}) {
            const TModelPointDynMatrix rings =
                Rings({Square(0, 0, 4, outerClockwise), Square(1, 1, 2, innerClockwise)});
            ASSERT_EQ(rings.size(), 2u);
            EXPECT_EQ(rings[0].front(), (TModelPoint{0, 0}));
            EXPECT_LT(SignedArea(rings[0]), 0) << "outer clockwise";
            EXPECT_EQ(rings[1].size(), 4u);
            EXPECT_GT(SignedArea(rings[1]), 0) << "hole counter-clockwise";
        }
}

TEST(GeometricNet, ASelfCrossingRingIsSplitAtItsCrossing)
{
    bool changed = false;
    // The two diagonals cross at (1, 1), where a new node is made. The ring falls into two
    // triangles sharing that corner, and the split sets the changed flag.
    const TModelPointDynMatrix rings = Rings({{{0, 0}, {2, 2}, {2, 0}, {0, 2}}}, false, &changed);
    EXPECT_TRUE(changed);
    ASSERT_EQ(rings.size(), 2u);
    EXPECT_EQ(rings[0], (TModelPointDynArray{{0, 0}, {0, 2}, {1, 1}}));
    EXPECT_EQ(rings[1], (TModelPointDynArray{{1, 1}, {2, 2}, {2, 0}}));
}

TEST(GeometricNet, SimplifyDropsAPointInTheMiddleOfAnEdge)
{
    const TModelPointDynArray withMiddle{{0, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}};
    EXPECT_EQ(Rings({withMiddle})[0].size(), 5u);
    const TModelPointDynMatrix simplified = Rings({withMiddle}, true);
    ASSERT_EQ(simplified.size(), 1u);
    // (1, 0) lies on the straight side from (0, 0) to (2, 0), so dropping it leaves the shape as
    // it was.
    EXPECT_EQ(simplified[0], (TModelPointDynArray{{0, 0}, {0, 2}, {2, 2}, {2, 0}}));
}

TEST(GeometricNet, HeightsOfACrossing)
{
    struct Case { TModelPoint a, b; double za, zb; TModelPoint c, d; double zc, z; };
    // In the first case the rising segment has height 1 at X = 1 and the other has 4, so the node
    // gets (1 + 4) / 2 = 2.5. In the second the four end heights give (0 + 2 + 5 + 5) / 4 = 3.
    const Case cases[] = {
        {{0, 0}, {2, 2}, 0, 2, {0, 2}, {2, 0}, 4, 2.5},  // interpolated by X on both
        {{1, 0}, {1, 2}, 0, 2, {0, 1}, {2, 1}, 5, 3},    // neither by X nor by Y: the mean
        {{0, 0}, {2, 2}, 7, 7, {0, 2}, {2, 0}, 7, 7},    // all equal
    };
    for (const Case &c : cases) {
        TGeometricNet net(1);
        net.SetExtent({0, 10, 10, 0});
        net.AddSegment(net.AddNode(c.a, c.za, 0), net.AddNode(c.b, c.zb, 0), 0);
        net.InsertPendingSegments();
        // The first segment is already a rib by now, so the crossing is found while the second is
        // inserted.
        net.AddSegment(net.AddNode(c.c, c.zc, 0), net.AddNode(c.d, c.zc, 0), 0);
        net.InsertPendingSegments();
        TGeomNetNode *crossing = net.FindNode({1, 1});
        ASSERT_NE(crossing, nullptr);
        EXPECT_DOUBLE_EQ(crossing->Z, c.z);
        // Each of the two segments is cut in two at the crossing.
        EXPECT_EQ(net.GetRibCount(), 4);
    }

    TGeometricNet forbidden(1);
    forbidden.SetExtent({0, 10, 10, 0});
    forbidden.ForbidSegmentCross = true;
    forbidden.AddSegment(forbidden.AddNode({0, 0}, 0, 0), forbidden.AddNode({2, 2}, 0, 0), 0);
    forbidden.InsertPendingSegments();
    // Adding merely queues the segment, so it stands outside the try block; the crossing is
    // detected, and raised, on insertion.
    forbidden.AddSegment(forbidden.AddNode({0, 2}, 0, 0), forbidden.AddNode({2, 0}, 0, 0), 0);
    try {
        forbidden.InsertPendingSegments();
        FAIL();
    } catch (const EForbidSegmentCross &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Пересечение отрезков запрещено"));
    }
}

TEST(GeometricNet, ANodeOnARibSplitsIt)
{
    TGeometricNet net(2);
    net.SetExtent({0, 10, 10, 0});
    net.AddSegment(net.AddNode({0, 0}, 0, 0), net.AddNode({4, 0}, 0, 0), 1);
    net.InsertPendingSegments();
    // The node lies inside the rib from (0, 0) to (4, 0), which is split at once without another
    // InsertPendingSegments.
    net.AddNode({1, 0}, 0, 0);
    EXPECT_TRUE(net.Changed());
    ASSERT_EQ(net.GetRibCount(), 2);
    // Both halves inherit the counters of the whole rib: nothing on layer 0, one on layer 1.
    EXPECT_EQ(net.GetRib(0)->Counters, (std::vector<int>{0, 1}));
    EXPECT_EQ(net.GetRib(1)->Counters, (std::vector<int>{0, 1}));
    EXPECT_EQ(net.GetRib(0)->Second->Point, (TModelPoint{1, 0}));
}
