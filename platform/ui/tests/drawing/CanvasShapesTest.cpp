/*
 * Draws small shapes through TCanvas on a white image and checks them by counting or sampling
 * pixels. Each test passes a lambda to Drawn, which sets up image, painter and canvas afresh, so
 * pen, brush and path settings do not carry over from one drawing to the next. Since a thin line
 * leaves out its end pixel, the expected line counts follow from coordinate differences.
 */
#include "platform/ui/drawing/Canvas.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <functional>

namespace {

// A white image of 20 x 20 pixels drawn on through a canvas.
QImage Drawn(const std::function<void(TCanvas &)> &draw)
{
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    TCanvas canvas(painter);
    draw(canvas);
    painter.end();
    return image;
}

bool IsBlack(const QImage &image, int x, int y)
{
    // An RGB32 pixel is read with alpha 255, the alpha qRgb gives too, so the whole values can be
    // compared.
    return image.pixel(x, y) == qRgb(0, 0, 0);
}

int PixelsOf(const QImage &image, QRgb colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == colour ? 1 : 0;
    return count;
}

int BlackPixels(const QImage &image)
{
    return PixelsOf(image, qRgb(0, 0, 0));
}

} // namespace

TEST(CanvasShapes, ThinLinesLeaveOutTheirLastPixel)
{
    const QImage line = Drawn([](TCanvas &c) {
        c.MoveTo(2, 5);
        c.LineTo(6, 5);
    });
    for (int x = 2; x < 6; ++x)
        EXPECT_TRUE(IsBlack(line, x, 5)) << x;
    EXPECT_FALSE(IsBlack(line, 6, 5));
    EXPECT_FALSE(IsBlack(line, 1, 5));
    EXPECT_EQ(BlackPixels(line), 4);

    const TPoint pieces[] = {{0, 1}, {2, 1}, {4, 1}, {6, 1}};
    // The counts split the points into two separate lines: x 0 and 1, then 4 and 5, which gives 4
    // pixels with nothing painted between them.
    const int counts[] = {2, 2};
    EXPECT_EQ(BlackPixels(Drawn([&](TCanvas &c) { c.PolyPolyline(pieces, counts, 2); })), 4);
}

TEST(CanvasShapes, PenStylesAndModes)
{
    const TPoint across[] = {{0, 3}, {20, 3}};
    TPen clear;
    clear.Style = psClear;
    EXPECT_EQ(BlackPixels(Drawn([&](TCanvas &c) {
                  c.Pen = clear;
                  c.Polyline(across, 2);
              })),
              0);

    // Not inverts what lies under the pen whatever its colour: twice gives the white back.
    QImage inverted = Drawn([&](TCanvas &c) {
        c.Pen.Color = Colors::clRed;
        c.Pen.Mode = pmNot;
        c.Polyline(across, 2);
    });
    EXPECT_TRUE(IsBlack(inverted, 10, 3));
    EXPECT_EQ(BlackPixels(inverted), 20);
    QPainter painter(&inverted);
    TCanvas canvas(painter);
    canvas.Pen.Mode = pmNot;
    canvas.Polyline(across, 2);
    painter.end();
    EXPECT_EQ(BlackPixels(inverted), 0);

    const QImage xored = Drawn([&](TCanvas &c) {
        c.Pen.Color = Colors::clRed; // white xor red is cyan
        c.Pen.Mode = pmXor;
        c.Polyline(across, 2);
    });
    EXPECT_EQ(xored.pixel(10, 3), qRgb(0, 255, 255));
}

TEST(CanvasShapes, HatchBrushesShowTheBackgroundOnlyWhenOpaque)
{
    // With the pen clear, this polygon fills all 400 pixels, so in opaque mode whatever is not a
    // hatch line must be red.
    const TPoint square[] = {{0, 0}, {20, 0}, {20, 20}, {0, 20}};
    auto hatched = [&](TBackgroundMode mode) {
        return Drawn([&](TCanvas &c) {
            c.Pen.Style = psClear;
            c.BrushStyle = bsCross;
            c.BrushColor = Colors::clBlack;
            c.BackgroundMode = mode;
            c.BackgroundColor = Colors::clRed;
            c.Polygon(square, 4);
        });
    };
    const QImage transparent = hatched(bkTransparent);
    const QImage opaque = hatched(bkOpaque);
    const int lines = BlackPixels(transparent);
    EXPECT_GT(lines, 0);
    EXPECT_LT(lines, 400);
    EXPECT_EQ(BlackPixels(opaque), lines);
    EXPECT_EQ(PixelsOf(opaque, qRgb(255, 0, 0)), 400 - lines);
    EXPECT_EQ(PixelsOf(transparent, qRgb(255, 0, 0)), 0);
}

TEST(CanvasShapes, APathCollectsShapesUntilItIsDrawn)
{
    QPainterPath kept;
    const QImage image = Drawn([&](TCanvas &c) {
        c.BeginPath();
        c.MoveTo(1, 1);
        c.LineTo(10, 1);
        c.LineTo(10, 10);
        const TPoint points[] = {{1, 1}, {2, 8}, {5, 8}, {8, 1}};
        c.PolyBezier(points, 4);
        c.EndPath();
        kept = c.Path();
    });
    // Between BeginPath and EndPath the calls only add to the path, so no pixel changes.
    // StrokePath below does paint, and its line from x 1 to 10 gives 9 pixels.
    EXPECT_EQ(BlackPixels(image), 0);
    EXPECT_FALSE(kept.isEmpty());
    EXPECT_EQ(BlackPixels(Drawn([](TCanvas &c) {
                  c.BeginPath();
                  c.MoveTo(1, 1);
                  c.LineTo(10, 1);
                  c.EndPath();
                  c.StrokePath();
              })),
              9);
}

TEST(CanvasShapes, PolyDrawRefusesTypesThatMakeNoPath)
{
    const TPoint points[] = {{1, 1}, {5, 1}, {5, 5}, {1, 5}};
    // Bezier points come in threes, two control points and an end, but here only two precede the
    // line.
    const std::uint8_t incompleteBezier[] = {PT_MOVETO, PT_BEZIERTO, PT_BEZIERTO, PT_LINETO};
    const std::uint8_t unknown[] = {PT_MOVETO, 9, PT_LINETO, PT_LINETO};
    // The closing flag adds the side back to the first point, so four sides of 4 pixels each make
    // 16.
    const std::uint8_t closedSquare[] = {PT_MOVETO, PT_LINETO, PT_LINETO,
                                         PT_LINETO | PT_CLOSEFIGURE};
    QImage image = Drawn([&](TCanvas &c) {
        // A refused call returns false and paints nothing, not even the valid part before the bad
        // type.
        EXPECT_FALSE(c.PolyDraw(points, incompleteBezier, 4));
        EXPECT_FALSE(c.PolyDraw(points, unknown, 4));
    });
    EXPECT_EQ(BlackPixels(image), 0);
    image = Drawn([&](TCanvas &c) { EXPECT_TRUE(c.PolyDraw(points, closedSquare, 4)); });
    EXPECT_EQ(BlackPixels(image), 16);
}

TEST(CanvasShapes, AnArcRunsCounterClockwiseFromStartToEnd)
{
    // The circle in 0..18: the upper half from the right ray to the left ray, the lower half
    // the other way round.
    const TRect box{0, 0, 19, 19};
    // The right and bottom of the box are excluded, so 19 puts the centre at (9, 9), and the
    // points at x 18 and x 0 lie on the horizontal line through it.
    const QImage upper = Drawn([&](TCanvas &c) { c.Arc(box, {18, 9}, {0, 9}); });
    const QImage lower = Drawn([&](TCanvas &c) { c.Arc(box, {0, 9}, {18, 9}); });
    EXPECT_TRUE(IsBlack(upper, 9, 0));
    EXPECT_FALSE(IsBlack(upper, 9, 18));
    EXPECT_TRUE(IsBlack(lower, 9, 18));
    EXPECT_FALSE(IsBlack(lower, 9, 0));
}
