/*
 * Checks the arithmetic that turns an x coordinate on the strip into a drop place or an item,
 * without any widget.
 */
#include "library/toolbars/config/DocToolbars.h"
#include "library/toolbars/customize/StripGeometry.h"

#include <gtest/gtest.h>

TEST(StripGeometry, PlacesDropsAndHits)
{
    TDocToolbars toolbars;
    TUserToolbar &toolbar = toolbars.AddUserToolbar();
    toolbar.AddItem(-1, ikDocumentMacro, -1, {}, {}, QStringLiteral("a"));
    toolbar.AddItem(-1, ikSeparator, -1, {}, {}, {});
    toolbar.AddItem(-1, ikDocumentMacro, -1, {}, {}, QStringLiteral("b"));
    // Buttons at 11..34, 34..45 and 45..68.
    const int end = StripEnd(toolbar);
    ASSERT_EQ(end, 68);
    // The items take 23 + 11 + 23 = 57, and a margin of 11 on each side adds 22.
    EXPECT_EQ(StripWidth(toolbar), 22 + 57);
    struct Case
    {
        int X;
        int DropIndex;
        int MarkX;
        int Hit;
        int HitForDrop;
    };
    // The drop index changes at an item's middle. The first button's is 22.5, so 22 drops before
    // it and 23 after it. Past the end, drops are accepted up to 10 further and refused from 11.
    const Case cases[] = {
        {5, 0, 11, 0, 0},          {22, 0, 11, 0, 0},        {23, 1, 34, 0, 0},       {40, 2, 45, 1, 1},
        {end, 3, end, 2, 2},       {end + 10, 3, end, -1, 3}, {end + 11, -1, 0, -1, -1},
    };
    for (const Case &c : cases) {
        const StripDropPlace drop = StripDropAt(toolbar, c.X);
        EXPECT_EQ(drop.Index, c.DropIndex) << c.X;
        // A refused drop has no mark to compare.
        if (drop.Index >= 0)
            EXPECT_EQ(drop.MarkX, c.MarkX) << c.X;
        EXPECT_EQ(HitTestStrip(toolbar, c.X, false), c.Hit) << c.X;
        EXPECT_EQ(HitTestStrip(toolbar, c.X, true), c.HitForDrop) << c.X;
    }
}
