/*
 * Checks the cross hair in two steps: the end points computed for a centre, an angle and a view
 * size, and then the pixels of a shown view as the mouse moves and the cross is hidden.
 */
#include "library/map/input/CrossHair.h"
#include "library/map/tests/MapViewFixture.h"

#include <gtest/gtest.h>

#include <numbers>

TEST(CrossHair, LinesAtZeroAndNinetyDegrees)
{
    const TCrossHairLines zero = CrossHairLines({10, 20}, 0, 100, 60);
    // Each end lies 320 from the centre, twice the sum of 100 and 60: 20 + 320 = 340 and 20 - 320
    // = -300.
    EXPECT_EQ(zero.First, (std::array<TPoint, 2>{TPoint{10, 340}, TPoint{10, -300}}));
    EXPECT_EQ(zero.Second, (std::array<TPoint, 2>{TPoint{330, 20}, TPoint{-310, 20}}));
    // At 90 degrees the same two lines come back, swapped.
    const TCrossHairLines ninety = CrossHairLines({10, 20}, std::numbers::pi / 2, 100, 60);
    EXPECT_EQ(ninety.First, (std::array<TPoint, 2>{TPoint{330, 20}, TPoint{-310, 20}}));
    EXPECT_EQ(ninety.Second, (std::array<TPoint, 2>{TPoint{10, -300}, TPoint{10, 340}}));
}

TEST(CrossHair, MovingRedrawsAndHidingErases)
{
    auto view = MakeView(100, 60, true);
    view->CrossCursorVisible = true;
    TOffscreenBitmap &screen = view->Mirror().Bitmap();
    // A plain white start means that any other colour found later belongs to the lines.
    screen.Canvas().BrushColor = Colors::clWhite;
    screen.Canvas().FillRect({0, 0, 100, 60});
    view->RouteMouseMove({}, 30, 20);
    EXPECT_TRUE(view->CrossHairShown());
    EXPECT_NE(PixelAt(screen, 30, 50), White);
    EXPECT_NE(PixelAt(screen, 80, 20), White);
    view->RouteMouseMove({}, 50, 40);
    EXPECT_EQ(PixelAt(screen, 30, 10), White); // the old lines are gone
    EXPECT_NE(PixelAt(screen, 50, 10), White);
    view->HideCrossHair();
    EXPECT_FALSE(view->CrossHairShown());
    EXPECT_EQ(PixelAt(screen, 50, 10), White);
    EXPECT_EQ(PixelAt(screen, 10, 40), White);
}
