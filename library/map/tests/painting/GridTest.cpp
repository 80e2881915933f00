/*
 * Checks the rules and the drawing of the map grid, and three paintings that share the view's
 * bitmaps: the master's frame, the scroll preview and the ordinary paint. The grid tests put flat
 * (0, 0) at device (10, 10) on white and draw in red, so expected nodes can be worked out from the
 * scale and then probed or counted. The grid is drawn straight into the content bitmap, without a
 * paint of the view.
 */
#include "library/map/painting/GridRules.h"
#include "library/map/tests/MapViewFixture.h"

#include <gtest/gtest.h>

namespace {

// A view whose flat (0, 0) lies at device (10, 10), a white content bitmap and a red grid.
std::unique_ptr<TCustomContainer> GridView(double scale, TContainerGridType type)
{
    auto view = MakeView(64, 64);
    // The view's origin is its top left corner and flat y grows upwards. At scale 5 it is (-2, 2),
    // which puts flat (0, 0) 10 pixels right and 10 down.
    view->SetView(FlatPoint(-10 / scale, 10 / scale), 0, scale);
    view->SetGridType(type);
    view->SetGridColor(Colors::clRed);
    view->GetContentBitmap()->Painter().fillRect(0, 0, 64, 64, Qt::white);
    return view;
}

int RedPixels(const TOffscreenBitmap &bitmap)
{
    int count = 0;
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x)
            count += PixelAt(bitmap, x, y) == Red;
    return count;
}

void DrawBeneath(TCustomContainer &view)
{
    // The last argument picks the layer beneath the content. The empty rectangle means no
    // clipping, so the whole bitmap gets its grid.
    view.DrawGrid(view.GetContentBitmap()->Canvas(), EmptyDeviceRect, 0, 0, true);
}

} // namespace

TEST(GridRules, BrushOriginKeepsHatchesOnTheMap)
{
    // The origin is the negated remainder by 8 on each axis, the remainder keeping its sign: 17
    // gives 1 and so -1, -9 gives -1 and so 1, and -16 gives 0.
    const struct { TPoint device, origin; } cases[] = {
        {{-5, 3}, {5, -3}}, {{17, -9}, {-1, 1}}, {{0, 0}, {0, 0}}, {{8, -16}, {0, 0}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(HatchBrushOrigin(c.device), c.origin) << c.device.X << "," << c.device.Y;

    auto view = MakeView(10, 10);
    TOffscreenBitmap bitmap(8, 8);
    // With the corner at flat (5, 3) and scale 1, flat (0, 0) falls on device (-5, 3), the first
    // case above.
    view->SetHatchBrushOrigin(bitmap.Canvas(), FlatPoint(5, 3), 1);
    EXPECT_EQ(bitmap.Canvas().BrushOrigin, (TPoint{5, -3}));
}

TEST(GridRules, CrossArmFollowsTheVerticalSpacing)
{
    // The arm grows with the spacing but stays within 0 to 5. 1e30 is far too large for an int and
    // must still give 5.
    const struct { double spacing; int arm; } cases[] = {{10, 1}, {19, 5}, {18, 5}, {8, 0}, {5, 0}, {1e30, 5}};
    for (const auto &c : cases)
        EXPECT_EQ(GridCrossArm(c.spacing), c.arm) << c.spacing;
    EXPECT_EQ(DashPhase(6), 2);
    EXPECT_EQ(DashPhase(-1), 2);
}

TEST(Grid, NodesCloserThanFivePixelsAreNotDrawn)
{
    // Grid nodes are one flat unit apart, so the scale is also their distance in pixels: 4 is too
    // close, and 5 is the smallest distance drawn.
    auto view = GridView(4, cgtDotsBeneath);
    DrawBeneath(*view);
    EXPECT_EQ(RedPixels(*view->GetContentBitmap()), 0);

    view = GridView(5, cgtDotsBeneath);
    DrawBeneath(*view);
    EXPECT_EQ(PixelAt(*view->GetContentBitmap(), 10, 10), Red);
    EXPECT_EQ(PixelAt(*view->GetContentBitmap(), 15, 15), Red);
    EXPECT_EQ(PixelAt(*view->GetContentBitmap(), 11, 10), White);
    // Nodes at 0, 5, ... 60 give 13 on each axis of the 64 pixel bitmap, with one pixel per node.
    EXPECT_EQ(RedPixels(*view->GetContentBitmap()), 13 * 13);
}

TEST(Grid, CrossesHaveArmsByTheirSpacing)
{
    // Spacing 10: arms of 1 pixel round each node.
    auto view = GridView(10, cgtCrossesBeneath);
    DrawBeneath(*view);
    const TOffscreenBitmap &bitmap = *view->GetContentBitmap();
    for (const TPoint p : {TPoint{9, 10}, TPoint{10, 10}, TPoint{11, 10}, TPoint{10, 9}, TPoint{10, 11}})
        EXPECT_EQ(PixelAt(bitmap, p.X, p.Y), Red) << p.X << "," << p.Y;
    // Just past the ends of the arms, and one diagonal neighbour, which would be red if a block
    // were drawn instead of a cross.
    for (const TPoint p : {TPoint{8, 10}, TPoint{12, 10}, TPoint{10, 12}, TPoint{9, 9}})
        EXPECT_EQ(PixelAt(bitmap, p.X, p.Y), White) << p.X << "," << p.Y;

    // Spacing 8: a single pixel per node.
    view = GridView(8, cgtCrossesBeneath);
    DrawBeneath(*view);
    EXPECT_EQ(PixelAt(*view->GetContentBitmap(), 10, 10), Red);
    EXPECT_EQ(PixelAt(*view->GetContentBitmap(), 11, 10), White);
    // Nodes at 2, 10, ... 58 give 8 on each axis, so any arm would raise the count.
    EXPECT_EQ(RedPixels(*view->GetContentBitmap()), 8 * 8);
}

TEST(Grid, LayerFollowsTheTypeParity)
{
    auto view = GridView(10, cgtLinesAbove);
    DrawBeneath(*view);
    EXPECT_EQ(RedPixels(*view->GetContentBitmap()), 0);
    // The same grid type now draws, because false asks for the layer above the content.
    view->DrawGrid(view->GetContentBitmap()->Canvas(), EmptyDeviceRect, 0, 0, false);
    const TOffscreenBitmap &bitmap = *view->GetContentBitmap();
    // Row 37 lies between the horizontal lines at 30 and 40, so red here can only come from the
    // vertical line. The next probe does the same for a horizontal one.
    EXPECT_EQ(PixelAt(bitmap, 10, 37), Red);
    EXPECT_EQ(PixelAt(bitmap, 37, 20), Red);
    EXPECT_EQ(PixelAt(bitmap, 11, 11), White);
}

TEST(Grid, ClipRectLimitsTheGrid)
{
    auto view = GridView(10, cgtLinesBeneath);
    view->DrawGrid(view->GetContentBitmap()->Canvas(), {0, 0, 15, 15}, 0, 0, true);
    const TOffscreenBitmap &bitmap = *view->GetContentBitmap();
    EXPECT_EQ(PixelAt(bitmap, 10, 5), Red);
    // The same vertical line as in the probe above, but below the clip rectangle.
    EXPECT_EQ(PixelAt(bitmap, 10, 30), White);
}

TEST(Grid, SquaresFormACheckerboard)
{
    auto view = GridView(10, cgtSquaresBeneath);
    DrawBeneath(*view);
    const TOffscreenBitmap &bitmap = *view->GetContentBitmap();
    // Cell (0, 0) spans flat 0..10 (device x 10..20, y 0..10): even, left blank; its
    // neighbours (1, 0) and (0, -1) are filled.
    EXPECT_EQ(PixelAt(bitmap, 15, 5), White);
    EXPECT_EQ(PixelAt(bitmap, 25, 5), Red);
    // Cell (0, -1) has the odd sum -1. In C++ -1 % 2 is -1, not 1, so a parity test has to cope
    // with negative cells.
    EXPECT_EQ(PixelAt(bitmap, 15, 15), Red);
    EXPECT_EQ(PixelAt(bitmap, 25, 15), White);
}

TEST(Painting, MasterFrameOutlinesTheMastersView)
{
    auto master = MakeView(20, 10);
    auto view = MakeView(64, 64);
    // At scale 1 the master's 20 x 10 view covers x 10 to 30 and y 10 to 20 in the other view. The
    // probes hit its top and left edges, then its inside and two places outside.
    master->SetView(FlatPoint(10, -10), 0, 1);
    view->MasterContainer = master.get();
    view->Mirror().Invalidate();
    const TOffscreenBitmap &screen = view->Mirror().Bitmap();
    const QRgb maroon = 0x800000;
    EXPECT_EQ(PixelAt(screen, 20, 10), maroon);
    EXPECT_EQ(PixelAt(screen, 10, 15), maroon);
    EXPECT_NE(PixelAt(screen, 20, 15), maroon);
    EXPECT_NE(PixelAt(screen, 5, 5), maroon);
    EXPECT_NE(PixelAt(screen, 20, 30), maroon);
}

TEST(Painting, ScrollPreviewShowsThePictureMovedWithBackgroundBehind)
{
    auto view = MakeView(64, 64);
    view->SetColor(Colors::clLime);
    TOffscreenBitmap picture(64, 64);
    picture.Painter().fillRect(0, 0, 64, 64, Qt::white);
    picture.Painter().fillRect(30, 0, 1, 64, Qt::red);
    TOffscreenBitmap screen(64, 64);
    // The offset is subtracted: the red column at 30 shows up at 20. The picture then ends at 54,
    // so column 60 has the background colour.
    view->DrawScrollPreview(picture, {10, 0}, &screen.Canvas());
    EXPECT_EQ(PixelAt(screen, 20, 5), Red);
    EXPECT_EQ(PixelAt(screen, 30, 5), White);
    EXPECT_EQ(PixelAt(screen, 60, 5), 0x00FF00u);
}

TEST(Painting, APaintCopiesTheContentThroughTheImprovedBitmap)
{
    auto view = MakeView(64, 64);
    // Drawn directly into the bitmap, which is why the mirror has to be invalidated before the
    // pixel can show on screen.
    view->GetContentBitmap()->Painter().fillRect(3, 3, 1, 1, Qt::red);
    view->Mirror().Invalidate();
    EXPECT_EQ(PixelAt(view->Mirror().Bitmap(), 3, 3), Red);
    EXPECT_TRUE(view->ImprovedBitmapValid());
    // Reading the mirror and checking the bitmap must not cause a second paint.
    EXPECT_EQ(view->PaintCount(), 1);
}
