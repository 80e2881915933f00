#include "library/map/raster/Raster.h"
#include "library/map/raster/cells/RasterLayer.h"

#include <gtest/gtest.h>

TEST(RasterPyramid, LayersHalveDownTo128Pixels)
{
    TRaster raster(QImage(3000, 100, QImage::Format_RGB32));
    ASSERT_EQ(raster.LayerCount(), 6);
    const float widths[] = {3000, 1500, 750, 375, 187.5f, 93.75f};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(raster.Layer(i).Grid().Width, widths[i]);
    EXPECT_EQ(raster.Layer(0).Grid().Columns, 3);
    EXPECT_EQ(raster.Layer(0).Grid().CellWidth, 1000);
    EXPECT_EQ(raster.Layer(5).Scale(), 32);
    // The last column of a fractional layer (15-bit, 94-pixel cells) rounds its bytes up.
    const TRasterCell &last = raster.Layer(5).CellAt(0);
    EXPECT_EQ(last.Width(), 93.75f);
    EXPECT_EQ(last.RowBytes(), 188);
}

TEST(RasterPyramid, OneBitLayersQuarterAndWidthsRoundToTheirType)
{
    QImage image(1000, 600, QImage::Format_Mono);
    image.setColorTable({0xFF000000, 0xFFFFFFFF});
    image.fill(1);
    TRaster raster(image);
    ASSERT_GE(raster.LayerCount(), 3);
    EXPECT_EQ(raster.PixelType(), 3);
    EXPECT_EQ(raster.Layer(0).Grid().CellWidth % 32, 0);
    EXPECT_EQ(raster.Layer(1).Scale(), 4);
    EXPECT_EQ(raster.Layer(1).PixelType(), 4);
    // After materialising every cell is built or in the swap file, and the source is gone.
    EXPECT_TRUE(raster.SourceImage().isNull());
    for (int l = 0; l < raster.LayerCount(); ++l)
        for (int c = 0; c < raster.Layer(l).CellCount(); ++c) {
            const TRasterCellState state = raster.Layer(l).CellAt(c).State();
            EXPECT_TRUE(state == rcsBuilt || state == rcsSwapped) << l;
        }
    // A coarser cell reduced from white is white.
    raster.Layer(2).CellAt(0).MakePresent();
    EXPECT_EQ(QColor(raster.Layer(2).CellAt(0).DrawableImage().pixel(3, 3)), QColor(Qt::white));
}
