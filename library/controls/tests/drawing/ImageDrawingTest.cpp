/*
 * Checks picture drawing by painting small known pictures on a white image and looking at single
 * pixels or at the bounds of a colour. Bitmaps, rasters and metafiles are sent through the same
 * parallelogram drawing, with a different colour in each quadrant to reveal a flip or a wrong
 * corner. Other tests cover the stretch mode choice, clipping, raster operations, text replayed as
 * outlines, fading and gradients. A painter is ended, by a call or by the close of its block,
 * before most of the pixels are read.
 */
#include "library/controls/drawing/ImageDrawing.h"
#include "library/map/raster/Raster.h"
#include "platform/ui/drawing/Metafile.h"

#include "library/controls/tests/PaintingHelpers.h"

#include <QPainter>
#include <QPicture>
#include <gtest/gtest.h>

namespace {

// A 20 x 20 image in four quadrants: red top-left, green top-right, blue bottom-left, yellow
// bottom-right, so that the corners show where each part of the image landed.
void PaintQuadrants(QPainter &painter)
{
    painter.fillRect(0, 0, 10, 10, Qt::red);
    painter.fillRect(10, 0, 10, 10, Qt::green);
    painter.fillRect(0, 10, 10, 10, Qt::blue);
    painter.fillRect(10, 10, 10, 10, Qt::yellow);
}

QImage Quadrants()
{
    // A new QImage holds undefined pixels. No fill is needed here because the four 10 by 10
    // squares cover the whole image.
    QImage image(20, 20, QImage::Format_ARGB32);
    QPainter painter(&image);
    PaintQuadrants(painter);
    return image;
}

TMetafile QuadrantsMetafile()
{
    QPicture picture;
    QPainter painter(&picture);
    PaintQuadrants(painter);
    // The recording has to be ended before the picture is handed over, since QPicture completes
    // its data at that point.
    painter.end();
    return TMetafile(picture, QSize(20, 20));
}

// A slanted parallelogram: top edge from (40, 10) to (100, 10), bottom from (20, 70) to (80, 70).
const TParallelogram Slanted{QPointF(40, 10), QPointF(20, 70), QPointF(80, 70)};

// The pixel a few pixels inside the parallelogram from one corner, towards the opposite one.
QColor Inside(const QImage &image, QPointF corner, QPointF opposite)
{
    // The step of 8 percent along the diagonal keeps clear of blended edge pixels. From the top
    // left it goes from (40, 10) by (3.2, 4.8) to (43.2, 14.8), which rounds to (43, 15).
    const QPointF point = corner + (opposite - corner) * 0.08;
    return image.pixelColor(point.toPoint());
}

void ExpectQuadrantCorners(const QImage &image)
{
    // The fourth corner follows from the three stored ones: (40 + 80 - 20, 10 + 70 - 70) = (100,
    // 10).
    const QPointF topRight = Slanted.TopRight();
    EXPECT_EQ(Inside(image, Slanted.TopLeft, Slanted.BottomRight), QColor(Qt::red));
    EXPECT_EQ(Inside(image, topRight, Slanted.BottomLeft), QColor(Qt::green));
    EXPECT_EQ(Inside(image, Slanted.BottomLeft, topRight), QColor(Qt::blue));
    EXPECT_EQ(Inside(image, Slanted.BottomRight, Slanted.TopLeft), QColor(Qt::yellow));
    // Outside the slanted edges nothing is drawn.
    EXPECT_EQ(image.pixelColor(22, 12), QColor(Qt::white));
    // Both points lie inside the bounding box, so a picture drawn there without the slant would
    // colour them. At y = 12 the left edge is near x = 39, and at y = 68 the right edge is near x
    // = 81.
    EXPECT_EQ(image.pixelColor(98, 68), QColor(Qt::white));
}

} // namespace

TEST(ImageDrawing, ChoosesStretchModes)
{
    // Mode 3 depends on the other arguments: 100 by 100 gives HALFTONE, but a large area or a last
    // argument of 300 turns it into COLORONCOLOR.
    EXPECT_EQ(ChooseStretchMode(3, 5000, 5000, 1), COLORONCOLOR);
    EXPECT_EQ(ChooseStretchMode(3, 100, 100, 1), HALFTONE);
    EXPECT_EQ(ChooseStretchMode(3, 100, 100, 300), COLORONCOLOR);
    EXPECT_EQ(ChooseStretchMode(0, 100, 100, 1), COLORONCOLOR);
    EXPECT_EQ(ChooseStretchMode(1, 100, 100, 1), BLACKONWHITE);
    // Numbers just outside 0 to 3 select no mode at all.
    EXPECT_EQ(ChooseStretchMode(4, 100, 100, 1), smNone);
    EXPECT_EQ(ChooseStretchMode(-1, 100, 100, 1), smNone);
    // The area does not overflow 32 bits.
    EXPECT_EQ(ChooseStretchMode(3, 70000, 70000, 1), COLORONCOLOR);
}

TEST(ImageDrawing, BitmapRasterAndMetafileLandOnTheParallelogram)
{
    QImage bitmapTarget = WhiteImage(120, 80);
    {
        // The inner block ends the painter before the corners are read from the image.
        QPainter painter(&bitmapTarget);
        DrawGraphicInParallelogram(painter, Slanted, Quadrants(), 0);
    }
    ExpectQuadrantCorners(bitmapTarget);

    QImage rasterTarget = WhiteImage(120, 80);
    TRaster raster(Quadrants());
    {
        QPainter painter(&rasterTarget);
        DrawGraphicInParallelogram(painter, Slanted, raster, 3);
    }
    // After a drawing with mode 3 the raster has to report smoothing.
    EXPECT_TRUE(raster.Smooth());
    ExpectQuadrantCorners(rasterTarget);

    QImage metafileTarget = WhiteImage(120, 80);
    {
        QPainter painter(&metafileTarget);
        DrawGraphicInParallelogram(painter, Slanted, QuadrantsMetafile(), -1);
    }
    ExpectQuadrantCorners(metafileTarget);
}

TEST(ImageDrawing, DegenerateParallelogramsAndForeignMetafilesDrawNothing)
{
    // With corners that coincide or lie on one line the shape has no area, so a transform onto it
    // could not be inverted. All three kinds of picture must then leave the target white.
    const TParallelogram degenerate[] = {
        {QPointF(10, 10), QPointF(10, 10), QPointF(50, 50)},  // two corners coincide
        {QPointF(10, 10), QPointF(10, 50), QPointF(10, 70)},  // collinear along one axis
        {QPointF(10, 10), QPointF(30, 30), QPointF(60, 60)},  // collinear on a diagonal
    };
    TRaster raster(Quadrants());
    for (const TParallelogram &corners : degenerate) {
        QImage target = WhiteImage(120, 80);
        QPainter painter(&target);
        DrawGraphicInParallelogram(painter, corners, Quadrants(), 0);
        DrawGraphicInParallelogram(painter, corners, QuadrantsMetafile(), 0);
        DrawGraphicInParallelogram(painter, corners, raster, 0);
        painter.end();
        EXPECT_TRUE(InkBounds(target).isEmpty()) << corners.BottomLeft.x();
    }

    QImage target = WhiteImage(40, 40);
    QPainter painter(&target);
    // The length is given because the bytes contain zeros; without it QByteArray would stop after
    // the first byte. Such a metafile is not empty, yet it cannot be replayed.
    const TMetafile foreign = TMetafile::Foreign(QByteArray("\x01\x00\x00\x00", 4));
    EXPECT_FALSE(foreign.Empty());
    EXPECT_FALSE(ReplayMetafile(painter, QRect(0, 0, 40, 40), foreign, 0));
    // These corners form a proper 40 by 40 square, so the blank target is due to the metafile and
    // not to the shape.
    DrawGraphicInParallelogram(painter, {QPointF(0, 0), QPointF(0, 40), QPointF(40, 40)}, foreign, 0);
    painter.end();
    EXPECT_TRUE(InkBounds(target).isEmpty());
}

TEST(ImageDrawing, ClippedMagnificationKeepsWholeColumns)
{
    // Ten columns, black and white in turn, enlarged four times.
    QImage stripes(10, 1, QImage::Format_RGB32);
    for (int x = 0; x < 10; ++x)
        stripes.setPixelColor(x, 0, x % 2 ? Qt::white : Qt::black);
    QImage target = WhiteImage(40, 4);
    // Red differs from both stripe colours, so pixels outside the clip can be told from drawn
    // ones.
    target.fill(Qt::red);
    QPainter painter(&target);
    EXPECT_TRUE(StretchBitmapClipped(QRect(0, 0, 40, 4), stripes, painter, 0, false, QPainter::CompositionMode_SourceOver,
                                     QRect(5, 0, 35, 4)));
    // The clip starts at x = 50, beyond the 40-pixel target, so nothing is drawn and the result is
    // false. An empty target rectangle below gives the same answer.
    EXPECT_FALSE(StretchBitmapClipped(QRect(0, 0, 40, 4), stripes, painter, 0, false, QPainter::CompositionMode_SourceOver,
                                      QRect(50, 0, 5, 4)));
    EXPECT_FALSE(StretchBitmapClipped(QRect(), stripes, painter, 0, true, QPainter::CompositionMode_SourceOver, QRect()));
    painter.end();
    EXPECT_EQ(target.pixelColor(4, 0), QColor(Qt::red));
    // At four times the size, column c covers x from 4c to 4c + 3. The clip begins at 5, inside
    // column 1, so three white pixels of it remain, and column 2 follows at 8 in full width.
    // Scaling just the clipped part would shift these borders.
    for (int x = 5; x < 8; ++x)
        EXPECT_EQ(target.pixelColor(x, 0), QColor(Qt::white)) << x; // column 1
    for (int x = 8; x < 12; ++x)
        EXPECT_EQ(target.pixelColor(x, 0), QColor(Qt::black)) << x; // column 2
}

TEST(ImageDrawing, TheRasterOpCombinesTheBitmapWithTheTarget)
{
    QImage bitmap(2, 2, QImage::Format_RGB32);
    // The exclusive or is taken channel by channel against F0, F0, 00: F0 ^ 00 = F0, F0 ^ FF = 0F
    // and 00 ^ 0F = 0F.
    bitmap.fill(QColor(0x00, 0xFF, 0x0F));
    const QColor background(0xF0, 0xF0, 0x00);
    QImage target(8, 8, QImage::Format_RGB32);
    target.fill(background);
    QPainter painter(&target);
    const QRect rect(0, 0, 8, 8);
    EXPECT_TRUE(StretchBitmapClipped(rect, bitmap, painter, 0, true, QPainter::RasterOp_SourceXorDestination, rect));
    EXPECT_EQ(target.pixelColor(3, 3), QColor(0xF0, 0x0F, 0x0F));
    EXPECT_EQ(painter.compositionMode(), QPainter::CompositionMode_SourceOver) << "the painter's mode is kept";
    // The canvas form takes the painter's own mode: a second exclusive or gives the target back.
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    EXPECT_TRUE(StretchBitmapToCanvas(rect, bitmap, painter, 0));
    painter.end();
    EXPECT_EQ(target.pixelColor(3, 3), background);
    EXPECT_EQ(target.pixelColor(7, 0), background);
}

// A metafile that writes a word in red with a blue bar under it.
TMetafile WordMetafile()
{
    QPicture picture;
    QPainter painter(&picture);
    QFont font(QStringLiteral("DejaVu Sans"));
    // A size in pixels keeps the recorded word independent of the screen's resolution.
    font.setPixelSize(30);
    painter.setFont(font);
    painter.setPen(Qt::red);
    painter.drawText(QPointF(5, 32), QStringLiteral("Wax"));
    // The bar is a shape and not text, so both ways of replaying must place it alike; it shows
    // whether the scaling agrees.
    painter.fillRect(5, 40, 60, 6, Qt::blue);
    painter.end();
    return TMetafile(picture, QSize(80, 50));
}

TEST(ImageDrawing, TextAsOutlinesDrawsTheTextWhereThePlainReplayDoes)
{
    const TMetafile metafile = WordMetafile();
    // The lambda returns an image, so it uses EXPECT: the ASSERT macros return without a value and
    // do not compile in such a function.
    const auto replayed = [&](bool outlines, const QRect &rect) {
        QImage target = WhiteImage(170, 110);
        QPainter painter(&target);
        if (outlines)
            EXPECT_TRUE(ReplayMetafileTextAsOutlines(painter, rect, metafile));
        else
            EXPECT_TRUE(ReplayMetafile(painter, rect, metafile, -1));
        return target;
    };
    const auto isBlue = [](QColor c) { return c.blue() > 160 && c.red() < 100 && c.green() < 100; };
    // The first rectangle is the metafile's own 80 by 50; the second is moved by 5 and twice as
    // large, which tests offset and scale together.
    for (const QRect &rect : {QRect(0, 0, 80, 50), QRect(5, 5, 160, 100)}) {
        const QImage plain = replayed(false, rect);
        const QImage outlined = replayed(true, rect);
        const QRect plainText = PixelsBounds(plain, IsReddish);
        const QRect outlinedText = PixelsBounds(outlined, IsReddish);
        // An empty rectangle would make the corner distances below meaningless, so the test stops
        // here if no text was found.
        ASSERT_FALSE(outlinedText.isEmpty()) << rect.width();
        // Filled outlines and drawn glyphs are smoothed differently at their edges, so the corners
        // may differ by 3 pixels, counted across plus down. The bar has to match exactly.
        EXPECT_LE((plainText.topLeft() - outlinedText.topLeft()).manhattanLength(), 3) << rect.width();
        EXPECT_LE((plainText.bottomRight() - outlinedText.bottomRight()).manhattanLength(), 3) << rect.width();
        EXPECT_EQ(PixelsBounds(outlined, isBlue), PixelsBounds(plain, isBlue)) << rect.width();
    }

    // The flag of the parallelogram drawing takes the outline replay.
    QImage target = WhiteImage(120, 80);
    {
        QPainter painter(&target);
        DrawGraphicInParallelogram(painter, Slanted, metafile, -1, true);
    }
    EXPECT_FALSE(PixelsBounds(target, IsReddish).isEmpty());
    const TMetafile foreign = TMetafile::Foreign(QByteArray("\x01\x00\x00\x00", 4));
    QPainter painter(&target);
    EXPECT_FALSE(ReplayMetafileTextAsOutlines(painter, QRect(0, 0, 40, 40), foreign));
}

TEST(ImageDrawing, FadedImagesKeepTransparentPixels)
{
    QImage icon(2, 1, QImage::Format_ARGB32);
    icon.setPixelColor(0, 0, Qt::red);
    icon.setPixelColor(1, 0, Qt::transparent);
    QImage target = WhiteImage(4, 1);
    QPainter painter(&target);
    // The last argument is the enabled state: false draws the faded form at x = 0, true the full
    // picture at x = 2.
    DrawImageListImage(painter, 0, 0, icon, false);
    DrawImageListImage(painter, 2, 0, icon, true);
    painter.end();
    const QColor faded = target.pixelColor(0, 0);
    EXPECT_EQ(faded.red(), 255);
    // In integers 255 * 128 / 255 is 128, and 128 * 128 / 255 is 64, so the expected green is 255
    // - 64 = 191. White shows through by about three quarters, while red stays at 255 in both
    // layers.
    EXPECT_NEAR(faded.green(), 255 - 255 * 128 / 255 * 128 / 255, 3); // about a quarter opaque
    EXPECT_EQ(target.pixelColor(1, 0), QColor(Qt::white));
    EXPECT_EQ(target.pixelColor(2, 0), QColor(Qt::red));
    EXPECT_EQ(target.pixelColor(3, 0), QColor(Qt::white));
}

TEST(ImageDrawing, GradientRunsFromTheFirstColourToTheSecond)
{
    QImage target = WhiteImage(100, 10);
    QPainter painter(&target);
    GradientFillRect(painter, Colors::clBlack, Colors::clWhite, gdHorizontal, QRect(0, 0, 100, 10));
    painter.end();
    // The end pixels may miss pure black and white slightly, depending on where in the pixel the
    // gradient is sampled, hence the margins of 10.
    EXPECT_LT(target.pixelColor(0, 5).red(), 10);
    EXPECT_GT(target.pixelColor(99, 5).red(), 245);
    EXPECT_NEAR(target.pixelColor(50, 0).red(), 128, 8);
    // The first and last rows must match, since a horizontal gradient does not change downwards.
    EXPECT_EQ(target.pixelColor(50, 0), target.pixelColor(50, 9));
}
