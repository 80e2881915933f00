/*
 * Checks the arithmetic behind the pickers without creating widgets: from point to colour, from
 * colour back to marker, clamping of points outside, key steps and line blending. Most
 * expectations are exact integers worked out from small round sizes, so a change in rounding shows
 * up at once. Where sampling or floating point makes exactness impossible, a tolerance is given.
 */
#include "library/trees/colors/ColorValues.h"
#include "library/trees/colors/CubeGeometry.h"
#include "library/trees/colors/PickerGeometry.h"

#include <gtest/gtest.h>

using namespace Colors;

namespace {

// Goes through the RGB colour, so hue and saturation include its rounding. The result has meaning
// only when valid comes back true.
THsvColor HsvAt(const TColorCircleGeometry &g, int x, int y, bool &valid)
{
    return ColorToHsv(g.ColorAt(x, y, valid));
}

}  // namespace

TEST(PickerGeometry, ColourUnderAPointForEachPicker)
{
    const TColorCircleGeometry strip(ccVerticalBar, QRect(0, 0, 20, 360), 0, -1);
    const TColorCircleGeometry field(ccHorizontalBar, QRect(0, 0, 360, 255), 0, 1.0);
    // Centre (50, 50), radius 50. The point (80, 50) is 30 out, so its saturation is 30 / 50 * 255
    // = 153 at hue 0. Hue grows anticlockwise on screen, which puts 90 above the centre although y
    // grows downwards.
    const TColorCircleGeometry wheel(ccCircle, QRect(0, 0, 100, 100), 10, -1);
    struct Case {
        const TColorCircleGeometry *Picker;
        int X, Y;
        bool Valid;
        int H, S;
    } cases[] = {
        {&strip, 0, 90, true, 90, 255},
        {&strip, 20, 360, true, 0, 255},   // bottom edge: hue 360 is 0
        {&strip, 21, 10, false, 0, 0},
        {&field, 360, 0, true, 0, 255},    // right edge: hue 360 is 0
        {&field, 90, 255, true, 0, 0},     // no saturation: no hue
        {&field, 180, 0, true, 180, 255},
        {&wheel, 80, 50, true, 0, 153},
        {&wheel, 50, 20, true, 90, 153},   // straight above the centre
        {&wheel, 50, 80, true, 270, 153},
        {&wheel, 20, 50, true, 180, 153},
        {&wheel, 52, 50, false, 0, 0},     // inside InsideRadius
        {&wheel, 101, 50, false, 0, 0},
    };
    for (const Case &c : cases) {
        bool valid;
        const THsvColor hsv = HsvAt(*c.Picker, c.X, c.Y, valid);
        EXPECT_EQ(valid, c.Valid) << c.X << "," << c.Y;
        // Points outside a picker have no colour to compare, so only the flag counts for them.
        if (c.Valid) {
            EXPECT_EQ(hsv.H, c.H) << c.X << "," << c.Y;
            EXPECT_EQ(hsv.S, c.S) << c.X << "," << c.Y;
        }
    }
}

TEST(PickerGeometry, MarkersAndConstraints)
{
    const TColorCircleGeometry field(ccHorizontalBar, QRect(0, 0, 360, 255), 0, 1.0);
    // Hue runs along x, one pixel per degree, and full saturation is the top row.
    EXPECT_EQ(field.MarkerFor(HsvToColor(180, 255, 255), 0), QPoint(180, 0));
    EXPECT_EQ(field.Constrain({400, -3}), QPoint(360, 0));
    const TColorCircleGeometry wheel(ccCircle, QRect(0, 0, 100, 100), 0, -1);
    // A marker for a fully saturated colour may stand at 100, while a constrained click stops at
    // 99.
    EXPECT_EQ(wheel.MarkerFor(HsvToColor(0, 255, 255), 0), QPoint(100, 50));
    EXPECT_EQ(wheel.MarkerFor(HsvToColor(90, 255, 255), 0), QPoint(50, 0));
    // A click outside the wheel lands on its rim along the ray.
    EXPECT_EQ(wheel.Constrain({150, 50}), QPoint(99, 50));
    EXPECT_EQ(wheel.Constrain({50, 200}), QPoint(50, 99));
    // This point is about 56.6 from the centre, more than the radius of 50, so it is pulled in
    // along the diagonal to about 35 each way. The next is about 14 away and stays put.
    EXPECT_EQ(wheel.Constrain({90, 90}), QPoint(85, 85));
    EXPECT_EQ(wheel.Constrain({60, 60}), QPoint(60, 60));
}

TEST(PickerGeometry, KeyStepsOnTheWheelKeepTheirPolarPosition)
{
    const TColorCircleGeometry wheel(ccCircle, QRect(0, 0, 100, 100), 0, -1);
    // Carries the exact angle and radius from one key press to the next; the marker alone is
    // rounded to whole pixels and would lose part of each small turn.
    TPolarState state;
    QPoint marker(80, 50);
    marker = PolarKeyStep(wheel, marker, state, pkRight, 1);
    const double first = state.Angle;
    marker = PolarKeyStep(wheel, marker, state, pkRight, 1);
    const double second = state.Angle;
    // The starting point is 30 right of the centre and level with it. Both turns must be equal,
    // which holds only if the second starts from the stored angle and not from the rounded marker.
    EXPECT_NEAR(second - first, first - std::atan2(30.0, 0.0), 1e-12);
    EXPECT_NEAR(state.Radius, 30, 1e-12);
    // A radius of -1 means that no position is stored, so the next step starts from the marker
    // passed in.
    state.Reset();
    EXPECT_EQ(state.Radius, -1);
    // Up grows the radius, capped at the centre's distance to the nearer side.
    marker = PolarKeyStep(wheel, QPoint(90, 50), state, pkUp, 10);
    EXPECT_EQ(marker, QPoint(100, 50));
}

TEST(PickerGeometry, BrightnessRampAndSquare)
{
    const int h = 266;
    EXPECT_EQ(MultiplierRowColor(clRed, 5, h), clRed);
    EXPECT_EQ(MultiplierRowColor(clRed, h - 5, h), clBlack);
    // The ramp spans 256 rows, from 5 to 261, so 128 rows down is half: 127.5, rounded to 128.
    EXPECT_EQ(RedOf(MultiplierRowColor(clRed, 5 + 128, h)), 128);
    EXPECT_EQ(MultiplierMarkerY(1, h), 5);
    EXPECT_EQ(MultiplierMarkerY(0, h), h - 5);
    EXPECT_DOUBLE_EQ(MultiplierValueAt(5, h), 1);

    const TColorBarGeometry bar(265, 265, 120);
    const TColor color = HsvToColor(120, 255, 128);
    // Saturation is x and brightness is 255 - y, so brightness 128 gives row 127.
    EXPECT_EQ(bar.MarkerFor(color), QPoint(255, 127));
    EXPECT_EQ(bar.Saturation({255, 0}), 255);
    EXPECT_EQ(bar.Brightness({0, 255}), 0);
    EXPECT_EQ(bar.Constrain({-4, 300}), QPoint(0, 255));
}

TEST(CubeGeometry, CentreCornersAndHandles)
{
    for (bool decremental : {false, true}) {
        const TColorCubeGeometry cube(271, 277, decremental);
        bool valid;
        EXPECT_EQ(cube.ColorAt(cube.CenterX, cube.CenterY, valid), decremental ? clWhite : clBlack);
        EXPECT_TRUE(valid);
        // From the top clockwise: red, magenta, blue, cyan, green, yellow.
        const int order[] = {3, 2, 1, 0, 5, 4};
        const TColor expected[] = {RGBColor(255, 0, 0), RGBColor(255, 0, 255), RGBColor(0, 0, 255),
                                   RGBColor(0, 255, 255), RGBColor(0, 255, 0), RGBColor(255, 255, 0)};
        for (int i = 0; i < 6; ++i) {
            const QPoint corner = cube.Corners[order[i]];
            // Samples a twentieth of the way in from the corner, clear of the outline. That shifts
            // a channel by about 255 / 20, or 13, which the tolerance of 20 covers.
            const QPoint inside(corner.x() + (cube.CenterX - corner.x()) / 20,
                                corner.y() + (cube.CenterY - corner.y()) / 20);
            const TColor got = cube.ColorAt(inside.x(), inside.y(), valid);
            ASSERT_TRUE(valid) << i;
            // The decremental cube shows the complement at each corner, so red becomes cyan.
            const TColor want = decremental ? RGBColor(255 - RedOf(expected[i]), 255 - GreenOf(expected[i]),
                                                       255 - BlueOf(expected[i]))
                                            : expected[i];
            EXPECT_NEAR(RedOf(got), RedOf(want), 20) << i;
            EXPECT_NEAR(GreenOf(got), GreenOf(want), 20) << i;
            EXPECT_NEAR(BlueOf(got), BlueOf(want), 20) << i;
        }
    }
}

TEST(CubeGeometry, HandleTies)
{
    const TColorCubeGeometry cube(271, 277, false);
    const int cx = cube.CenterX, cy = cube.CenterY;
    struct Case {
        int X, Y, Handle;
    } cases[] = {
        {cx, cy - 1, 0},      // all three at the centre: red first
        {cx - 1, cy + 1, 1},  // below the centre: green
        {cx + 1, cy + 1, 2},  // below and right: blue
        {cx + 20, cy, -1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(cube.HandleAt(clBlack, c.X, c.Y), c.Handle) << c.X << "," << c.Y;
    // Full red puts the handle a whole radius above the centre, and a point 3 pixels off still
    // catches it.
    EXPECT_EQ(cube.RedHandle(RGBColor(255, 0, 0)), QPoint(cx, cy - cube.Radius));
    EXPECT_EQ(cube.HandleAt(RGBColor(255, 0, 0), cx, cy - cube.Radius + 3), 0);
}

TEST(CubeGeometry, SmoothLineBlendsByDistance)
{
    QImage image(10, 5, QImage::Format_RGB32);
    image.fill(Qt::white);
    DrawSmoothLine(image, 1, 2, 8, 2, clBlack, false);
    EXPECT_EQ(qRed(image.pixel(4, 2)), 0);
    EXPECT_EQ(qRed(image.pixel(4, 1)), 170);  // distance 1 of width 1.5: two thirds white
    EXPECT_EQ(qRed(image.pixel(4, 3)), 170);
    // The line runs from x = 1 to x = 8 and is not extended past its end points.
    EXPECT_EQ(qRed(image.pixel(0, 2)), 255);
    EXPECT_EQ(qRed(image.pixel(9, 2)), 255);
    QImage rooted(10, 5, QImage::Format_RGB32);
    rooted.fill(Qt::white);
    // The last argument applies a square root to the blend: 0.8165 * 255 is about 208 where the
    // plain blend gave 170, so the edge is lighter.
    DrawSmoothLine(rooted, 1, 2, 8, 2, clBlack, true);
    EXPECT_EQ(qRed(rooted.pixel(4, 1)), 208);  // sqrt(2/3) of white
}
