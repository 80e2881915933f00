/*
 * Checks the scrolling and zooming arithmetic by itself, without a view. Plain rectangles, points
 * and codes go in, and the expected numbers are small enough to work out by hand. Braced
 * rectangles are given as left, top, right, bottom, with the top at the larger y. Thumb positions
 * and pages are shares of ScrollRange, counted from the left or from the top of the extent.
 */
#include "library/map/scrolling/ScrollRules.h"

#include <gtest/gtest.h>

namespace {

void ExpectRect(const TFlatRect &actual, const TFlatRect &expected)
{
    EXPECT_NEAR(actual.Left, expected.Left, 1e-9);
    EXPECT_NEAR(actual.Top, expected.Top, 1e-9);
    EXPECT_NEAR(actual.Right, expected.Right, 1e-9);
    EXPECT_NEAR(actual.Bottom, expected.Bottom, 1e-9);
}

} // namespace

TEST(ScrollRules, FittingARectangleWidensSegmentsAndRefusesPoints)
{
    TFlatRect fitted;
    ASSERT_TRUE(FittableRect(FlatRect(0, 0, 0, 10), fitted));
    // A side of zero length grows by 0.01 in both directions while the other side is kept. With
    // both sides zero there is no direction to fit, so the point below is refused.
    ExpectRect(fitted, FlatRect(-0.01, 0, 0.01, 10));
    ASSERT_TRUE(FittableRect(FlatRect(0, 3, 10, 3), fitted));
    ExpectRect(fitted, FlatRect(0, 2.99, 10, 3.01));
    EXPECT_FALSE(FittableRect(FlatRect(4, 4, 4, 4), fitted));
    EXPECT_FALSE(FittableRect(EmptyDoubleRect, fitted));
}

TEST(ScrollRules, FullExtentGetsAFivePercentMargin)
{
    ExpectRect(FullExtentWithMargin({0, 100, 100, 0}), {-5, 105, 105, -5});
}

TEST(ScrollRules, ZoomAroundTheTopLeftCornerKeepsIt)
{
    const TFlatRect view{10, 50, 110, -10};
    const TFlatRect zoomed = ZoomAroundPoint(view, {10, 50}, 1.25);
    EXPECT_DOUBLE_EQ(zoomed.Left, 10);
    EXPECT_DOUBLE_EQ(zoomed.Top, 50);
    // The size is divided by the factor: the width 100 becomes 80, so right is 10 + 80, and the
    // height 60 becomes 48, so bottom is 50 - 48.
    EXPECT_DOUBLE_EQ(zoomed.Right, 90);
    EXPECT_DOUBLE_EQ(zoomed.Bottom, 2);
}

TEST(ScrollRules, EdgeDirectionsFollowTheTable)
{
    const TRect client{0, 0, 100, 80};
    struct Case { TPoint P; int Direction; int Overshoot; };
    // Directions run clockwise from 0 above to 7 above left. The overshoot is the larger of the
    // two distances to the last pixel inside: for (130, -5) it is 130 - 99 = 31 against 5, and x =
    // 100 is already outside by 1.
    const Case cases[] = {
        {{50, -5}, 0, 5},  {{130, -5}, 1, 31}, {{100, 40}, 2, 1},  {{110, 90}, 3, 11},
        {{50, 100}, 4, 21}, {{-3, 85}, 5, 6},  {{-30, 40}, 6, 30}, {{-1, -1}, 7, 1},
        {{50, 40}, NoScrollDirection, 0}, {{99, 79}, NoScrollDirection, 0},
    };
    for (const Case &c : cases) {
        // Starting at -1 shows that 0 is really written for points inside.
        int overshoot = -1;
        EXPECT_EQ(EdgeScrollDirection(client, c.P, overshoot), c.Direction) << c.P.X << "," << c.P.Y;
        EXPECT_EQ(overshoot, c.Overshoot) << c.P.X << "," << c.P.Y;
    }
}

TEST(ScrollRules, ThumbsFromExtentAndView)
{
    const TFlatRect extent{0, 100, 100, 0};
    // A view that covers the extent fills both bars.
    EXPECT_EQ(HorizontalThumb(extent, extent), (TScrollThumb{0, ScrollRange}));
    EXPECT_EQ(VerticalThumb(extent, extent), (TScrollThumb{0, ScrollRange}));
    EXPECT_EQ(HorizontalThumb(EmptyDoubleRect, extent), (TScrollThumb{0, ScrollRange}));
    // A quarter-size view in the middle.
    const TFlatRect view{25, 60, 50, 35};
    EXPECT_EQ(HorizontalThumb(extent, view), (TScrollThumb{4000, 4000}));
    // The vertical position is measured downwards from the top: (100 - 60) / 100 * 16000 = 6400.
    EXPECT_EQ(VerticalThumb(extent, view), (TScrollThumb{6400, 4000}));
    // A view too small for a one-unit thumb still gets the smallest page.
    EXPECT_EQ(HorizontalThumb(extent, {0, 1, 1e-6, 0}), (TScrollThumb{0, 1}));
}

TEST(ScrollRules, ScrollCodesMoveTheThumb)
{
    const TScrollThumb thumb{2000, 4000};
    struct Case { int Code; int Position; };
    // Positions are not limited to the range here: a page up from 2000 gives -2000. The bottom is
    // 16000 less the page of 4000. For scThumbPosition only the low 16 bits of 0x51234 count,
    // which leaves 0x1234.
    const Case cases[] = {
        {scLineUp, 1200}, {scLineDown, 2800}, {scPageUp, -2000}, {scPageDown, 6000},
        {scTop, 0}, {scBottom, 12000}, {scFineDown, 2080}, {scFineUp, 1920},
        {scThumbPosition, 0x1234},
    };
    for (const Case &c : cases) {
        int position = -1;
        ASSERT_TRUE(ScrollCodePosition(c.Code, thumb, 0x51234, position)) << c.Code;
        EXPECT_EQ(position, c.Position) << c.Code;
    }
    int position = -1;
    // A tracked thumb and the code 8 give no position to apply, so the result is false.
    EXPECT_FALSE(ScrollCodePosition(scThumbTrack, thumb, 100, position));
    EXPECT_FALSE(ScrollCodePosition(8, thumb, 100, position));
}

TEST(ScrollRules, ThumbPositionsGiveViewsOfTheSameSize)
{
    const TFlatRect extent{0, 100, 100, 0};
    const TFlatRect view{25, 60, 50, 35};
    // The left edge goes to 6000 / 16000 * 100 = 37.5, and width and vertical edges are kept. In
    // the vertical case 8000 means 50 below the top of 100.
    ExpectRect(HorizontalScrollView(extent, view, 6000), {37.5, 60, 62.5, 35});
    ExpectRect(VerticalScrollView(extent, view, 8000), {25, 50, 50, 25});
}

TEST(ScrollRules, WheelScrollsWithShiftOrCtrlOnly)
{
    const TFlatRect view{0, 75, 150, 0};
    TFlatPoint offset;
    // More lines mean a smaller step: the cases fit height / (25 * lines), so 75 gives 1 for three
    // lines and 3 for one. Ctrl applies the same to the width, 150 / 75 = 2.
    ASSERT_TRUE(WheelScrollOffset(view, 3, Qt::ShiftModifier, true, offset));
    EXPECT_DOUBLE_EQ(offset.Y, -1); // a 75th of the height, downwards
    EXPECT_DOUBLE_EQ(offset.X, 0);
    ASSERT_TRUE(WheelScrollOffset(view, 3, Qt::ControlModifier, true, offset));
    EXPECT_DOUBLE_EQ(offset.X, 2);
    ASSERT_TRUE(WheelScrollOffset(view, 3, Qt::ControlModifier, false, offset));
    EXPECT_DOUBLE_EQ(offset.X, -2);
    // Scroll lines of zero or fewer count as one.
    ASSERT_TRUE(WheelScrollOffset(view, 0, Qt::ShiftModifier, false, offset));
    EXPECT_DOUBLE_EQ(offset.Y, 3);
    ASSERT_TRUE(WheelScrollOffset(view, -2, Qt::ShiftModifier, false, offset));
    EXPECT_DOUBLE_EQ(offset.Y, 3);
    EXPECT_FALSE(WheelScrollOffset(view, 3, Qt::NoModifier, true, offset));
    // Both keys together are refused like no key at all.
    EXPECT_FALSE(WheelScrollOffset(view, 3, Qt::ShiftModifier | Qt::ControlModifier, true, offset));
}
