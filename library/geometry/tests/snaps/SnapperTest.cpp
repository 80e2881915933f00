/*
 * Checks snap targets one by one and then the order in which a TSnapper stores them. A segment
 * goes in first, followed by its middle and its two ends, unless flags leave the ends out. Points
 * land in PointTree and segments in SegmentTree, so a search in one does not return targets of the
 * other.
 */
#include "library/geometry/snaps/Snapper.h"

#include "library/core/tests/geometry/GeometryTestHelpers.h"
#include "platform/testing/QtPrinters.h"

#include <gtest/gtest.h>

TEST(SnapObjects, SnapWithinTheTolerance)
{
    TPointSnapObject point(7);
    point.Point = {0, 0};
    EXPECT_EQ(point.Snap({3, 4}, 5), (TModelPoint{0, 0}));
    EXPECT_TRUE(IsEmptyPoint(point.Snap({3, 4}, 4.9)));
    // A point's rectangle has no width or height, which is enough for a rectangle search to find
    // it.
    EXPECT_EQ(point.GetRect(), (TModelRect{0, 0, 0, 0}));

    TSegmentSnapObject segment(0);
    segment.A = {0, 0};
    segment.B = {10, 0};
    struct Case { TModelPoint pointer; double tolerance; TModelPoint snapped; };
    // The last row repeats the first pointer with 2.9 against a distance of 3, so the tolerance
    // alone decides.
    const Case cases[] = {
        {{4, 3}, 3, {4, 0}},     // the foot of the perpendicular
        {{12, 1}, 3, {10, 0}},   // beyond the end: the nearer end
        {{-1, -1}, 3, {0, 0}},
        {{4, 3}, 2.9, EmptyPoint},
    };
    for (const Case &c : cases) {
        const TModelPoint snapped = segment.Snap(c.pointer, c.tolerance);
        EXPECT_NEAR(snapped.X, c.snapped.X, 1e-9) << c.pointer.X;
        EXPECT_NEAR(snapped.Y, c.snapped.Y, 1e-9) << c.pointer.Y;
    }
    // The ends are given right to left and top to bottom; the rectangle must still come out as
    // left 0, top 5, right 10, bottom -5.
    segment.A = {10, 5};
    segment.B = {0, -5};
    EXPECT_EQ(segment.GetRect(), (TModelRect{0, 5, 10, -5}));
}

TEST(Snapper, SegmentTargetsWithTheirMiddleAndEnds)
{
    TSnapper snapper;
    // Flags 3 leave out both ends. The tag 9 stays with the segment, while its middle gets 0.
    AddSegmentSnapEx(snapper, {0, 0}, {10, 0}, QString(), QString(), QString(), 3, 9);
    ASSERT_EQ(snapper.Objects.size(), 2u);
    EXPECT_EQ(snapper.Objects[0]->Kind, skSegment);
    EXPECT_EQ(snapper.Objects[0]->Tag, 9);
    EXPECT_EQ(snapper.Objects[1]->Kind, skSegmentMiddle);
    EXPECT_EQ(snapper.Objects[1]->Tag, 0);
    EXPECT_EQ(snapper.Objects[1]->Caption, QStringLiteral("Середина отрезка"));
    EXPECT_EQ(snapper.Captions, QStringList{QStringLiteral("Середина отрезка")});

    TSnapper four;
    AddSegmentSnap(four, {0, 0}, {10, 0}, 1);
    ASSERT_EQ(four.Objects.size(), 4u);
    EXPECT_EQ(four.SegmentCount, 1);
    EXPECT_EQ(four.Segments.size(), 1u);
    EXPECT_EQ(four.Objects[2]->Kind, skSegmentEnd);
    EXPECT_EQ(four.Objects[2]->Caption, QStringLiteral("Отрезок"));
    EXPECT_EQ(four.Objects[3]->Caption, QStringLiteral("Отрезок"));
    // The cast relies on the order of insertion: index 3 is the end at B.
    EXPECT_EQ(static_cast<TPointSnapObject *>(four.Objects[3].get())->Point, (TModelPoint{10, 0}));
    std::vector<void *> points;
    // The rectangle is left, top, right, bottom and encloses the ends and the middle, which makes
    // three points.
    four.PointTree.FindInRect({-1, 1, 11, -1}, points, rtmInside);
    EXPECT_EQ(points.size(), 3u);
    // This window crosses the segment but contains neither end, so the touch mode is needed to
    // find it.
    EXPECT_TRUE(four.SegmentTree.Exists({4, 1, 6, -1}, rtmTouch));

    // Captions: the middle names the segment, each end its own caption or the segment's.
    TSnapper named;
    AddSegmentSnapEx(named, {0, 0}, {2, 2}, QStringLiteral("Ось"), QStringLiteral("Начало"),
                     QString(), 0, 0);
    EXPECT_EQ(named.Captions, (QStringList{QStringLiteral("Ось"), QStringLiteral("Середина: Ось"),
                                           QStringLiteral("Начало"), QStringLiteral("Ось")}));
    // The middle is the mean of the ends: (0 + 2) / 2 = 1 on both axes.
    EXPECT_EQ(static_cast<TPointSnapObject *>(named.Objects[1].get())->Point, (TModelPoint{1, 1}));
}

TEST(Snapper, PointTargetsAreCountedAsNamed)
{
    TSnapper snapper;
    AddPointSnap(snapper, {1, 2}, 5);
    AddNamedPointSnap(snapper, {3, 4}, QStringLiteral("Вершина"), 6);
    EXPECT_EQ(snapper.NamedPointCount, 2);
    EXPECT_EQ(snapper.Captions, QStringList{QStringLiteral("Вершина")});
    EXPECT_EQ(snapper.Objects[0]->Caption, QString());
    EXPECT_EQ(snapper.Objects[1]->Tag, 6);
    // Adding only queues the points; no search has run yet to move them into the tree.
    EXPECT_EQ(snapper.PointTree.PendingCount(), 2);
}
