/*
 * Checks the arithmetic behind a form's placement without any window: default rectangles,
 * placement texts and show commands.
 */
#include "library/core/storage/StoragePlacement.h"

#include "platform/testing/QtPrinters.h"

#include <gtest/gtest.h>

TEST(StoragePlacement, DefaultRectangleInEachPlaceOfTheReference)
{
    // The reference is 401 wide and 301 high. Right and bottom are exclusive, so a window of 100
    // at the right starts at 501 - 100 = 401.
    const TRect reference{100, 50, 501, 351};
    struct Case
    {
        int position;
        TRect expected;
    };
    const Case cases[] = {
        {0, {250, 150, 350, 250}}, // Center: (100 + 501 - 100) div 2, (50 + 351 - 100) div 2
        {1, {100, 150, 200, 250}}, // Left
        {2, {100, 50, 200, 150}},  // LeftTop
        {3, {100, 251, 200, 351}}, // LeftBottom
        {4, {250, 50, 350, 150}},  // Top
        {5, {401, 150, 501, 250}}, // Right
        {6, {401, 50, 501, 150}},  // RightTop
        {7, {401, 251, 501, 351}}, // RightBottom
        {8, {250, 251, 350, 351}}, // Bottom
    };
    for (const Case &c : cases)
        EXPECT_EQ(DefaultWindowRect(c.position, reference, 100, 100), c.expected)
            << "position " << c.position;
    // Division truncates towards zero, also for a reference left of the origin.
    EXPECT_EQ(DefaultWindowRect(0, {-301, 0, 0, 100}, 0, 0).Left, -150);
}

TEST(StoragePlacement, PlacementTextsAndShowCommands)
{
    // Blanks and commas both separate, and a run of them counts once. The word x is no number and
    // reads as 0, and a text with too few words is filled up with zeros.
    EXPECT_EQ(PlacementNumbers(QStringLiteral(" 1, -2 x,,4"), 4), QList<int>({1, -2, 0, 4}));
    EXPECT_EQ(PlacementNumbers(QStringLiteral("7"), 4), QList<int>({7, 0, 0, 0}));
    EXPECT_EQ(PlacementText({-1, 0, 25, 300}), QStringLiteral("-1,0,25,300"));
    // Several show commands map to one state, so the mapping back cannot restore the original
    // number.
    EXPECT_EQ(WindowStateOfShowCmd(2), wsMinimized);
    EXPECT_EQ(WindowStateOfShowCmd(6), wsMinimized);
    EXPECT_EQ(WindowStateOfShowCmd(3), wsMaximized);
    EXPECT_EQ(WindowStateOfShowCmd(0), wsNormal);
    EXPECT_EQ(ShowCmdOf(wsMaximized), 3);
}
