/*
 * Checks single snap targets and the helpers that register them in a TSnapper. Snap answers the
 * nearest point of a target, or an empty point beyond the tolerance. The Add helpers fill the
 * snapper's object list, captions, counters and search trees together.
 */
#include "library/geometry/snap/SnapObjects.h"

#include <gtest/gtest.h>

TEST(SnapObjects, PointAndSegmentTargetsSnapWithinTheTolerance)
{
    TPointSnapObject point(0);
    point.Point = {0, 0};
    // The distance from (3, 4) to the origin is exactly 5, so a tolerance equal to the distance
    // still snaps.
    EXPECT_DOUBLE_EQ(point.Snap({3, 4}, 5).X, 0);
    EXPECT_TRUE(IsEmptyPoint(point.Snap({3, 4}, 4.9)));

    TSegmentSnapObject segment(0);
    segment.A = {0, 0};
    segment.B = {10, 0};
    const TModelPoint foot = segment.Snap({4, 3}, 3);
    EXPECT_DOUBLE_EQ(foot.X, 4);
    EXPECT_DOUBLE_EQ(foot.Y, 0);
    // The foot would fall beyond B, so the nearer end answers, about 2.24 away.
    const TModelPoint end = segment.Snap({12, 1}, 3);
    EXPECT_DOUBLE_EQ(end.X, 10);
    EXPECT_TRUE(IsEmptyPoint(segment.Snap({4, 3.5}, 3)));
}

TEST(SnapObjects, SegmentTargetsWithTheirMiddleAndEnds)
{
    struct Case {
        int Flags;
        QString Caption, Caption1;
        QStringList Captions;
    } cases[] = {
        {3, "", "", {"Середина отрезка"}},
        {0, "", "", {"Середина отрезка", "Отрезок", "Отрезок"}},
        {0, "Ось", "Начало", {"Ось", "Середина: Ось", "Начало", "Ось"}},
        {1, "", "", {"Середина отрезка", "Отрезок"}},
    };
    for (const Case &c : cases) {
        TSnapper snapper;
        AddSegmentSnapEx(snapper, {0, 0}, {10, 0}, c.Caption, c.Caption1, QString(), c.Flags, 9);
        EXPECT_EQ(snapper.Captions, c.Captions);
        EXPECT_EQ(snapper.SegmentCount, 1);
        ASSERT_EQ(snapper.Segments.size(), 1u);
        EXPECT_EQ(snapper.Segments[0]->Tag, 9);
        // A segment without a caption adds no entry to Captions but is still an object, hence the
        // extra one.
        EXPECT_EQ(snapper.Objects.size(), c.Captions.size() + (c.Caption.isEmpty() ? 1 : 0));
        std::vector<void *> middles;
        // A rectangle shrunk to (5, 0) picks out the middle alone.
        snapper.PointTree.FindInRect(DoubleRect(5, 0, 5, 0), middles, 0);
        ASSERT_EQ(middles.size(), 1u);
        EXPECT_EQ(static_cast<TSnapObject *>(middles[0])->Kind, skSegmentMiddle);
        EXPECT_EQ(static_cast<TSnapObject *>(middles[0])->Tag, 0);
    }
}

TEST(SnapObjects, NamedPointsAreCountedAndIndexed)
{
    TSnapper snapper;
    AddNamedPointSnap(snapper, {1, 2}, "Опора", 4);
    AddPointSnap(snapper, {3, 4}, 5);
    // The unnamed point is counted too, though it adds no caption.
    EXPECT_EQ(snapper.NamedPointCount, 2);
    EXPECT_EQ(snapper.Captions, QStringList{"Опора"});
    std::vector<void *> found;
    snapper.PointTree.FindInRect(DoubleRect(0, 0, 5, 5), found, 0);
    EXPECT_EQ(found.size(), 2u);
}
