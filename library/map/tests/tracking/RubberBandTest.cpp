/*
 * Draws single rubber bands on a white bitmap and probes pixels chosen to lie on, inside or
 * outside the expected figure. A band is given as its kind, the points entered so far and the
 * cursor, which acts as the next point.
 */
#include "library/map/tests/MapViewFixture.h"
#include "library/map/tracking/RubberBand.h"

#include <gtest/gtest.h>

namespace {

// A white 100 x 60 bitmap.
struct WhiteBitmap : TOffscreenBitmap
{
    WhiteBitmap() : TOffscreenBitmap(100, 60) { Image().fill(Qt::white); }
};

} // namespace

TEST(RubberBand, FilledPolygonIsALineWithOnePointThenAGreyPolygon)
{
    WhiteBitmap one;
    DrawRubberBand(one.Canvas(), {16, {{10, 10}}, {90, 50}});
    EXPECT_NE(PixelAt(one, 50, 30), White); // on the line
    // Inside the box of the two points but off the line, so a filled box would show here.
    EXPECT_EQ(PixelAt(one, 50, 15), White);

    WhiteBitmap three;
    // The cursor is the third corner; at y = 20 the triangle spans x 20 to 80.
    DrawRubberBand(three.Canvas(), {16, {{10, 10}, {90, 10}}, {50, 50}});
    const QRgb inside = PixelAt(three, 50, 20);
    EXPECT_NE(inside, White);
    // Grey filled, no outline: the edge pixels are the fill, not black.
    EXPECT_EQ(PixelAt(three, 50, 11), inside);
    EXPECT_EQ(PixelAt(three, 50, 55), White);
}

TEST(RubberBand, SelectionColourFollowsTheDirection)
{
    WhiteBitmap right;
    DrawRubberBand(right.Canvas(), {4, {{10, 10}}, {60, 40}});
    WhiteBitmap left;
    // The same box as above with its corners entered from the other side.
    DrawRubberBand(left.Canvas(), {4, {{60, 10}}, {10, 40}});
    EXPECT_NE(PixelAt(right, 30, 25), White);
    EXPECT_NE(PixelAt(left, 30, 25), White);
    EXPECT_NE(PixelAt(right, 30, 25), PixelAt(left, 30, 25));
}

TEST(RubberBand, NothingBeforeTheFirstPointExceptForPointKinds)
{
    WhiteBitmap bitmap;
    DrawRubberBand(bitmap.Canvas(), {14, {}, {50, 30}});
    EXPECT_EQ(PixelAt(bitmap, 50, 30), White);
    DrawRubberBand(bitmap.Canvas(), {1, {}, {50, 30}});
    EXPECT_NE(PixelAt(bitmap, 50, 28), White);
}

TEST(RubberBand, TheSelectionCallbackCanLeaveTheBandUnfilled)
{
    WhiteBitmap bitmap;
    TRubberBand band{4, {{10, 10}}, {60, 40}};
    band.Colouring = [](TColor &fill, bool &solidPen) {
        fill = NoFillColor;
        solidPen = false;
    };
    DrawRubberBand(bitmap.Canvas(), band);
    EXPECT_EQ(PixelAt(bitmap, 30, 25), White);
    // A dotted outline: some pixels of the top edge stay white.
    int white = 0;
    // Skips the corners, where the side edges meet the top one.
    for (int x = 12; x < 58; ++x)
        white += PixelAt(bitmap, x, 10) == White;
    EXPECT_GT(white, 0);
}
