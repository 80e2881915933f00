/*
 * Checks how a figure's selection is drawn: either a dashed frame with its handles, or the marks
 * of the figure's vertices. The fixture's Draw makes a fresh white image, runs DrawFigureSelection
 * on it through a fixed model-to-device mapping and returns the image, whose single pixels the
 * tests then probe. Handle turns pixel positions into model points, so the tests can speak in
 * pixels throughout. The highlight colour is shared state outside the fixture, and a test that
 * changes it has to leave it fit for the next one.
 */
#include "library/geometry/drawing/FigureSelection.h"
#include "library/geometry/tests/drawing/DrawingTesting.h"
#include "library/geometry/transform/PaintFlatTransformator.h"

#include "library/controls/drawing/TextDrawing.h"
#include "library/core/geometry/RectHandles.h"
#include "platform/ui/drawing/Canvas.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

constexpr QRgb Green = qRgb(0, 255, 0);
constexpr QRgb Red = qRgb(255, 0, 0);
// Centre colour expected of a handle of kind 0.
constexpr QRgb VertexGreen = qRgb(128, 255, 128);
// Centre colour expected of a handle of kind 2.
constexpr QRgb EndRed = qRgb(255, 128, 128);

// Device rectangle 0..80 x 0..80 on an image of 90 x 90; model (x, y) shows at pixel
// (x, 80 − y).
class SelectionTest : public ::testing::Test
{
protected:
    QImage Draw(bool showFrame, const TFlatRect &frame, const TBooleanDynArray &flags,
                const TAdjustPointDynArray &handles, bool noFrameHandles = false)
    {
        // The image reaches 10 pixels past the device rectangle at the right and the bottom, so
        // marks centred at 84 and 85 could both be seen.
        QImage image = WhiteImage(90, 90);
        QPainter painter(&image);
        TCanvas canvas(painter);
        DrawFigureSelection(&canvas, transformator, showFrame, noFrameHandles, frame, flags,
                            handles);
        // The painter has to let go of the image before the image is returned.
        painter.end();
        return image;
    }

    static TAdjustPoint Handle(double x, double y, std::uint8_t kind, bool enabled = true)
    {
        // Undoes the mapping's flip of y: Handle(20, 84) stores the model y -4, which shows at row
        // 84 again.
        return {{x, 80 - y}, kind, std::uint8_t(enabled ? 1 : 0)};
    }

    TPaintFlatTransformator transformator{TRect{0, 0, 80, 80}, {0, 80}, 1, 1, 0};
};

} // namespace

TEST_F(SelectionTest, TheFrameWithItsTwelveHandles)
{
    // Model y grows upwards, so the top 55 and the bottom 35 become rows 25 and 45.
    const TFlatRect frame{25, 80 - 25, 55, 80 - 45};  // device (25, 25)–(55, 45)
    const QImage image = Draw(true, frame, {}, {});
    for (int number = 0; number < 12; ++number) {
        TPoint p;
        // The expected places come from the shared helper, so the drawing has to agree with it on
        // the numbering as well as on the positions.
        GetRectHandlePoint({25, 25, 55, 45}, number, p);
        EXPECT_EQ(image.pixel(p.X, p.Y), number < 8 ? Green : Red) << number;
    }
    // The dashed outline 2 pixels outside the frame: 3 on, 3 off.
    std::string top;
    // Column 23 is the outline's left corner, 2 pixels before the frame's 25, where the dashes
    // start. Twelve pixels hold two full periods of 6.
    for (int x = 23; x < 35; ++x)
        top += IsWhite(image, x, 23) ? '.' : '#';
    EXPECT_EQ(top, "###...###...");
    EXPECT_TRUE(IsWhite(image, 40, 35)) << "the frame is not filled";

    // The last argument drops the handles but keeps the dashed outline, whose corner is at (23,
    // 23).
    const QImage bare = Draw(true, frame, {}, {}, true);
    EXPECT_TRUE(IsWhite(bare, 18, 18)) << "no handles";
    EXPECT_FALSE(IsWhite(bare, 23, 23));
}

TEST_F(SelectionTest, AnEmptyFrameFallsThroughToTheVertices)
{
    // A frame is asked for, but the empty rectangle counts as none, so the handle list is drawn in
    // its place.
    const QImage image = Draw(true, EmptyDoubleRect, {}, {Handle(20, 20, 0)});
    EXPECT_EQ(image.pixel(20, 20), VertexGreen);
    EXPECT_EQ(PaintedPixels(Draw(false, {}, {}, {})), 0);
    // A null canvas must be accepted quietly; there is no image to check, and only a crash or an
    // exception would fail this line.
    DrawFigureSelection(nullptr, transformator, true, false, {0, 10, 10, 0}, {}, {});
}

TEST_F(SelectionTest, ClusteredVerticesShowOneMark)
{
    // Three vertices 2 pixels apart, then the insertion handle after a passed-over vertex, an
    // end vertex on top of the mark, a hidden handle and a vertex far off.
    const TAdjustPointDynArray handles{
        Handle(20, 20, 0), Handle(22, 20, 0), Handle(23, 20, 0), Handle(40, 20, 4),
        Handle(21, 21, 2), Handle(60, 20, 5), Handle(60, 60, 0),
    };
    const QImage image = Draw(false, {}, {}, handles);
    // The end vertex lies within the cluster at (21, 21), yet it is not passed over as the plain
    // vertices beside it are.
    EXPECT_EQ(image.pixel(20, 20), EndRed) << "the end vertex is drawn on top";
    EXPECT_TRUE(IsWhite(image, 40, 20)) << "the insertion handle after a passed-over vertex";
    EXPECT_FALSE(IsWhite(image, 25, 20)) << "the first mark";
    // Column 28 is 8 pixels from the first vertex but only 5 from the third. The mark reaches 5
    // pixels, as column 25 shows, so a mark at 23 would have painted it.
    EXPECT_TRUE(IsWhite(image, 28, 20)) << "the third vertex is not drawn";
    EXPECT_TRUE(IsWhite(image, 60, 20)) << "kind 5 never";
    EXPECT_EQ(image.pixel(60, 60), VertexGreen);

    // An insertion handle after a drawn vertex gets its mark with a black plus.
    const QImage insertion = Draw(false, {}, {}, {Handle(20, 20, 0), Handle(40, 20, 4)});
    EXPECT_EQ(insertion.pixel(40, 20), qRgb(0, 0, 0));
    EXPECT_EQ(insertion.pixel(42, 20), qRgb(255, 255, 255)) << "white kind colour beside the plus";
}

TEST_F(SelectionTest, SelectionFlagsMarginAndKinds)
{
    // The colour is a shared variable read during the drawing, so it has to be set before each
    // Draw that depends on it.
    SharedHighlightColor() = Colors::clYellow;
    const TAdjustPointDynArray handles{Handle(20, 20, 0), Handle(40, 40, 3, false)};
    // Flags and handles run side by side: true belongs to (20, 20), false to (40, 40).
    const QImage selected = Draw(false, {}, {true, false}, handles);
    EXPECT_EQ(selected.pixel(20, 20), VertexGreen);
    EXPECT_GT(PixelsOf(selected, qRgb(255, 255, 0)), 10) << "the selected centre ring";
    EXPECT_EQ(selected.pixel(40, 40), qRgb(128, 255, 255));
    EXPECT_EQ(selected.pixel(44, 40), qRgb(255, 255, 255)) << "a disabled handle has no black ring";

    SharedHighlightColor() = Colors::clBlue;
    EXPECT_GT(PixelsOf(Draw(false, {}, {true, false}, handles), qRgb(0, 0, 255)), 10);
    // Without this the blue would stay in force for the tests that run later.
    SharedHighlightColor() = Colors::clYellow;

    // One flag for two handles: the lengths differ, so even the true in first place is not
    // applied.
    const QImage shortFlags = Draw(false, {}, {true}, handles);
    EXPECT_EQ(PixelsOf(shortFlags, qRgb(255, 255, 0)), 0) << "a short list selects nothing";
    EXPECT_LT(qGray(shortFlags.pixel(24, 20)), 64) << "the enabled handle's black ring";

    // Up to 4 pixels outside the device rectangle (0, 0)–(80, 80) still count as inside.
    const TAdjustPointDynArray outside{Handle(84, 20, 0), Handle(20, 84, 0), Handle(85, 60, 0),
                                       Handle(60, 85, 0), Handle(-4, 40, 0)};
    const QImage margin = Draw(false, {}, {}, outside);
    EXPECT_EQ(margin.pixel(84, 20), VertexGreen) << "x = 84";
    EXPECT_EQ(margin.pixel(20, 84), VertexGreen) << "y = 84";
    EXPECT_TRUE(IsWhite(margin, 85, 60)) << "x = 85";
    EXPECT_TRUE(IsWhite(margin, 60, 85)) << "y = 85";
    // The centre at -4 is off the image. Its ring, 4 pixels from the centre, falls on column 0 and
    // proves that the handle was drawn.
    EXPECT_LT(qGray(margin.pixel(0, 40)), 64) << "x = -4";
}
