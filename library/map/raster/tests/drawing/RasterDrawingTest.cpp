/*
 * Draws rasters into small QImage targets and checks both the resulting pixels and which cells
 * were loaded to make them. Where loading matters, a raster is saved to a memory stream and read
 * back, so its cells start unloaded and a changed state is the drawing's work. The other tests
 * draw a raster made straight from an image and probe a few pixels.
 */
#include "library/map/raster/Raster.h"
#include "library/map/raster/cells/RasterLayer.h"
#include "library/map/raster/manager/RasterManager.h"
#include "platform/com/streams/MemoryStream.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

// The layers whose cells a drawing loaded, by scale.
std::vector<int> LoadedScales(const TRaster &raster)
{
    // A layer is listed once, at its first cell that is not rcsNotLoaded, so a failed cell counts
    // as well. Scales come in layer order.
    std::vector<int> scales;
    for (int l = 0; l < raster.LayerCount(); ++l)
        for (int c = 0; c < raster.Layer(l).CellCount(); ++c)
            if (raster.Layer(l).CellAt(c).State() != rcsNotLoaded) {
                scales.push_back(raster.Layer(l).Scale());
                break;
            }
    return scales;
}

} // namespace

TEST(RasterDrawing, PicksTheCoarsestFineEnoughLayer)
{
    TRasterManager manager;
    QImage image(4096, 4096, QImage::Format_Indexed8);
    QList<QRgb> greys;
    for (int i = 0; i < 256; ++i)
        greys.append(qRgb(i, i, i));
    // The table maps index i to grey i, so filling with index 90 makes a picture of grey 90.
    image.setColorTable(greys);
    image.fill(90);
    TMemoryStream stream;
    {
        TRaster built(&manager);
        built.Assign(image);
        built.SaveToStream(stream);
    }
    // The 4096 pixels at scale 16 are 256, just enough for a side of 256. A side of 300 needs
    // more, so scale 8 with its 512 pixels is the coarsest that suffices.
    for (const auto &[side, scale] : {std::pair(256, 16), std::pair(300, 8)}) {
        stream.SetPosition(0);
        // A new raster for each side, since cells loaded by the first drawing would show up in the
        // second count.
        TRaster raster(&manager);
        raster.LoadFromStream(stream);
        QImage target(side, side, QImage::Format_RGB32);
        QPainter painter(&target);
        raster.Draw(painter, QRect(0, 0, side, side));
        painter.end();
        EXPECT_EQ(LoadedScales(raster), std::vector<int>{scale}) << side;
        // Coarser layers are JPEG at quality 25.
        EXPECT_NEAR(qGray(target.pixel(side / 2, side / 2)), 90, 4);
    }
    TRaster raster(&manager);
    raster.Assign(QImage(300, 300, QImage::Format_RGB32));
    EXPECT_EQ(raster.ChooseLayer(0.5), 0);
    // At this factor 300 pixels shrink to 0.003 of a pixel, and the answer is -1 instead of a
    // layer index.
    EXPECT_EQ(raster.ChooseLayer(1e-5), -1);
}

TEST(RasterDrawing, CollinearPointsDrawNothingAndAColourKeyIsTransparent)
{
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setPixel(5, 5, qRgb(255, 0, 0));
    TRaster raster(image);
    QImage target(20, 20, QImage::Format_ARGB32);
    target.fill(Qt::transparent);
    QPainter painter(&target);
    TRasterPoints collinear;
    // The three corners lie on one line, so the parallelogram has no area. The pixel checked, (10,
    // 10), lies on that line, where a stray stroke of the white image would show.
    SetRasterPoints(collinear, 0, 0, 10, 10, 20, 20);
    raster.DrawParallelogram(painter, collinear, nullptr, nullptr, MakeRect(0, 0, 20, 20));
    EXPECT_EQ(target.pixel(10, 10), 0u);
    raster.Transparent = true;
    // The key is white without alpha bits. White pixels must leave the target transparent while
    // the single red one is still drawn.
    raster.TransparentColor = 0xFFFFFF;
    raster.Draw(painter, QRect(0, 0, 20, 20));
    painter.end();
    EXPECT_EQ(qAlpha(target.pixel(15, 15)), 0);
    EXPECT_EQ(target.pixel(5, 5), qRgb(255, 0, 0));
}

TEST(RasterDrawing, ACornerClipLoadsOnlyTheCornersCells)
{
    TRasterManager manager;
    QImage image(3000, 3000, QImage::Format_RGB32);
    image.fill(Qt::gray);
    TRaster raster(&manager);
    raster.Assign(image);
    TMemoryStream stream;
    raster.SaveToStream(stream);
    stream.SetPosition(0);
    TRaster reread(&manager);
    reread.LoadFromStream(stream);
    QImage target(3000, 3000, QImage::Format_RGB32);
    target.fill(Qt::black);
    QPainter painter(&target);
    // The raster is drawn one to one, so the clip covers its first 100 × 100 pixels, which lie in
    // a single cell of layer 0.
    const QRectF clip(0, 0, 100, 100);
    reread.DrawRect(painter, QRect(0, 0, 3000, 3000), &clip, nullptr, QRect(0, 0, 3000, 3000));
    painter.end();
    int loaded = 0;
    for (int i = 0; i < reread.Layer(0).CellCount(); ++i)
        loaded += reread.Layer(0).CellAt(i).State() != rcsNotLoaded;
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(QColor(target.pixel(50, 50)), QColor(Qt::gray));
    // This pixel is outside the clip, so the clip must limit the painted pixels and not just the
    // cells loaded.
    EXPECT_EQ(QColor(target.pixel(150, 150)), QColor(Qt::black));
}

TEST(RasterDrawing, ARotatedParallelogramPutsTheCornersInPlace)
{
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(Qt::blue);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            image.setPixel(x, y, qRgb(255, 0, 0));
    TRaster raster(image);
    QImage target(100, 100, QImage::Format_RGB32);
    target.fill(Qt::white);
    QPainter painter(&target);
    // Turned a quarter: the top-left quadrant lands at the top right.
    TRasterPoints points;
    // The points are the places of the top left, top right and bottom left corners, so source (x,
    // y) lands at (90 - y, 10 + x). Target (80, 20) comes from (10, 10) in the red quadrant and
    // (35, 60) from (50, 55) in the blue; (5, 5) lies outside.
    SetRasterPoints(points, 90, 10, 90, 74, 26, 10);
    DrawRasterAtPoints(raster, painter, points, MakeRect(0, 0, 64, 64));
    painter.end();
    EXPECT_EQ(QColor(target.pixel(80, 20)), QColor(Qt::red));
    EXPECT_EQ(QColor(target.pixel(35, 60)), QColor(Qt::blue));
    EXPECT_EQ(QColor(target.pixel(5, 5)), QColor(Qt::white));
}

TEST(RasterDrawing, SourcesFarOutsideOrNotFiniteDrawNothing)
{
    TRaster raster(QImage(50, 50, QImage::Format_RGB32));
    QImage target(20, 20, QImage::Format_ARGB32);
    target.fill(Qt::transparent);
    QPainter painter(&target);
    TRasterPoints points;
    // The corners span the whole target, so a source that drew something would be likely to reach
    // the pixel checked at the end.
    SetRasterPoints(points, 0, 0, 20, 0, 0, 20);
    const double huge = 1e30;
    const QRectF sources[] = {QRectF(-huge, -huge, 2 * huge, 2 * huge), QRectF(qQNaN(), 0, 10, 10),
                              QRectF(0, 0, qInf(), 10), QRectF(1e9, 1e9, 10, 10)};
    // All four sources share one target, so a failure does not tell which of them drew.
    for (const QRectF &source : sources)
        raster.DrawParallelogram(painter, points, nullptr, nullptr, source);
    painter.end();
    EXPECT_EQ(target.pixel(10, 10), 0u);
}
