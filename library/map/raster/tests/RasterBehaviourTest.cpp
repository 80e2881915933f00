/*
 * Checks how rasters behave as a whole: the halving of layers, the pixel types and errors of the
 * codecs, the memory budget and paging of cells, and drawing. Most tests build a small or plainly
 * coloured QImage, pass it through a raster and compare sizes, states or single pixels. Tests of
 * the budget and paging use their own TRasterManager, so that the machine's memory and other
 * rasters do not affect their numbers.
 */
#include "library/map/raster/Raster.h"
#include "library/map/raster/cells/RasterLayer.h"
#include "library/map/raster/codecs/DecodedImage.h"
#include "library/map/raster/manager/RasterManager.h"
#include "platform/com/streams/MemoryStream.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

// Builds a 4 x 2 BMP by hand whose green mask chooses the layout; the red and blue masks are made
// to match it.
QByteArray Bitfield16Bmp(std::uint32_t greenMask)
{
    QByteArray bytes = EncodeBmp(QImage(4, 2, QImage::Format_RGB32));
    // A 16-bit bit-field header with the masks after it, one row of 8 bytes each.
    QByteArray header("BM", 2);
    const auto put32 = [&](std::uint32_t value) { header.append(reinterpret_cast<const char *>(&value), 4); };
    const auto put16 = [&](std::uint16_t value) { header.append(reinterpret_cast<const char *>(&value), 2); };
    // The total size: 14 bytes of file header, 40 of information header and 12 of masks make 66,
    // then two rows of 8 bytes.
    put32(66 + 16);
    put32(0);
    put32(66);
    put32(40);
    put32(4);
    put32(2);
    put16(1);
    put16(16);
    put32(3);
    put32(16);
    put32(0);
    put32(0);
    put32(0);
    put32(0);
    // Green 0x7E0 gives the 5-6-5 layout, 0x3E0 gives 5-5-5, and another value is taken as 4-4-4.
    const std::uint32_t red = greenMask == 0x7E0 ? 0xF800 : greenMask == 0x3E0 ? 0x7C00 : 0xF00;
    put32(red);
    put32(greenMask);
    put32(greenMask == 0xF0 ? 0xF : 0x1F);
    // Four pixels of two bytes fill 8 bytes, already a multiple of 4, so the rows need no padding.
    return header + QByteArray(16, '\x11');
}

} // namespace

TEST(RasterPyramid, LayersHalveDownTo128Pixels)
{
    TRaster raster(QImage(3000, 100, QImage::Format_RGB32));
    ASSERT_EQ(raster.LayerCount(), 6);
    const float widths[] = {3000, 1500, 750, 375, 187.5f, 93.75f};
    // Exact comparison is fine here, because repeated halving of 3000 has an exact float value at
    // every step.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(raster.Layer(i).Grid().Width, widths[i]);
    EXPECT_EQ(raster.Layer(0).Grid().Columns, 3);
    EXPECT_EQ(raster.Layer(0).Grid().CellWidth, 1000);
    // Five halvings give 2 to the power 5, which is 32.
    EXPECT_EQ(raster.Layer(5).Scale(), 32);
    // The last column of a fractional layer (15-bit, 94-pixel cells) rounds its bytes up.
    const TRasterCell &last = raster.Layer(5).CellAt(0);
    EXPECT_EQ(last.Width(), 93.75f);
    // 93.75 pixels count as 94, and 94 * 2 bytes make 188, already a multiple of 4.
    EXPECT_EQ(last.RowBytes(), 188);
}

TEST(RasterCodecs, ForeignFilesGiveTheirPixelTypes)
{
    QImage grey(8, 4, QImage::Format_Grayscale8);
    grey.fill(100);
    EXPECT_EQ(DecodeImage(EncodePng(grey.convertToFormat(QImage::Format_Indexed8))).PixelType, 2);
    QImage ramp(8, 4, QImage::Format_Indexed8);
    QList<QRgb> table;
    // A full ramp in which entry i is grey level i; the raster is expected to report type 5 for
    // it.
    for (int i = 0; i < 256; ++i)
        table.append(qRgb(i, i, i));
    ramp.setColorTable(table);
    ramp.fill(7);
    TMemoryStream png(EncodePng(ramp));
    TRaster raster;
    raster.LoadFromStream(png);
    EXPECT_EQ(raster.PixelType(), 5);
    EXPECT_EQ(raster.Format(), rfPng);

    EXPECT_EQ(DecodeBmp(Bitfield16Bmp(0x3E0)).PixelType, 7);
    EXPECT_EQ(DecodeBmp(Bitfield16Bmp(0x7E0)).PixelType, 8);
    // Four-bit green shares type 7 with five-bit green; of the three masks, the six-bit one alone
    // gives type 8.
    EXPECT_EQ(DecodeBmp(Bitfield16Bmp(0xF0)).PixelType, 7);

    // A hundred bytes cannot hold the 1600 pixels the header announces, so loading has to fail.
    TMemoryStream cut(EncodeBmp(QImage(40, 40, QImage::Format_RGB32)).left(100));
    try {
        raster.LoadFromStream(cut);
        ADD_FAILURE();
    } catch (const ERasterError &error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Неверный формат растра"));
    }
    // The raster held the PNG before, so this also shows that a failed load drops the earlier
    // picture.
    EXPECT_TRUE(raster.Empty());
}

TEST(RasterCodecs, EveryFormatRoundTrips)
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(qRgb(255, 0, 0));
    TRaster raster(image);
    for (TRasterFormat format : {rfOwn, rfBmp, rfPng, rfTiff, rfGif, rfJpeg}) {
        TMemoryStream stream;
        raster.WriteToStream(stream, format, false);
        stream.SetPosition(0);
        TRaster copy;
        // The stream has no file name, so the format must be recognised from the bytes.
        copy.LoadFromStream(stream);
        EXPECT_EQ(copy.Format(), format);
        const QColor pixel = copy.CopyToBitmap().pixelColor(20, 15);
        // The tolerance of 8 leaves room for lossy JPEG, and the printed number tells which format
        // failed.
        EXPECT_NEAR(pixel.red(), 255, 8) << int(format);
        EXPECT_NEAR(pixel.green(), 0, 8) << int(format);
    }
}

TEST(RasterManager, BudgetIsAShareOfMemoryWithAFloor)
{
    TRasterManager manager(std::int64_t(64) << 20);
    // A fifth of 64 MiB is 12.8 MiB, below the floor of 16 MiB, so the floor applies.
    EXPECT_EQ(manager.ByteLimit(), TRasterManager::MinByteLimit);
    manager.SetMemoryPercent(0);
    EXPECT_EQ(manager.MemoryPercent(), 1);
    manager.SetMemoryPercent(100);
    EXPECT_EQ(manager.MemoryPercent(), 95);
    TRasterManager large(std::int64_t(24) << 30);
    // Here the share, 4.8 GiB, is far above the floor. Widening before the shift matters, since 24
    // << 30 does not fit an int.
    EXPECT_EQ(large.ByteLimit(), std::llround(double(std::int64_t(24) << 30) / 100 * 20));
}

TEST(RasterManager, PagingStaysWithinTheBudgetAndBringsCellsBack)
{
    TRasterManager manager(std::int64_t(64) << 20);
    // Over 31 million pixels, 90 MiB even at three bytes each, so the cells cannot all stay within
    // the 16 MiB limit.
    QImage image(6144, 5120, QImage::Format_RGB32);
    image.fill(qRgb(1, 2, 3));
    TRaster raster(&manager);
    raster.Assign(image);
    // Trimming stops at 17 cells even over the limit, so those are allowed on top: 16 + 17 * 4 =
    // 84 MiB.
    const std::int64_t allowance = manager.ByteLimit() + 17 * (std::int64_t(4) << 20);
    EXPECT_LE(manager.BytesInUse(), allowance);
    // Built cells went to the swap file and come back from it.
    TRasterCell &first = raster.Layer(0).CellAt(0);
    EXPECT_EQ(first.State(), rcsInSwap);
    first.MakePresent();
    EXPECT_EQ(first.State(), rcsSwapped);
    EXPECT_EQ(QColor(first.DrawableImage().pixel(5, 5)), QColor(1, 2, 3));

    TMemoryStream stream;
    raster.SaveToStream(stream);
    stream.SetPosition(0);
    TRaster reread(&manager);
    reread.LoadFromStream(stream);
    const QImage copy = reread.CopyToBitmap();
    EXPECT_LE(manager.BytesInUse(), allowance + copy.sizeInBytes());
    TRasterCell &fromFile = reread.Layer(0).CellAt(0);
    fromFile.MakePresent();
    EXPECT_EQ(fromFile.State(), rcsFromFile);
    // A cell read from a file returns to not loaded instead of going to swap, and the next
    // MakePresent reads it from the file again.
    ASSERT_TRUE(fromFile.Release());
    EXPECT_EQ(fromFile.State(), rcsNotLoaded);
    fromFile.MakePresent();
    EXPECT_EQ(fromFile.State(), rcsFromFile);
}

TEST(RasterDrawing, PicksTheCoarsestFineEnoughLayer)
{
    TRaster raster;
    raster.Assign(QImage(1, 1, QImage::Format_RGB32));
    TRasterManager manager;
    TRaster big(&manager);
    TMemoryStream none;
    QImage image(4096, 4096, QImage::Format_Indexed8);
    image.setColorTable({qRgb(0, 0, 0)});
    image.fill(0);
    big.Assign(image);
    EXPECT_EQ(big.Layer(big.ChooseLayer(4096.0 / 256)).Scale(), 16);
    // 4096 / 300 is about 13.7, so scale 16 would be too coarse and the next finer layer, 8, is
    // expected.
    EXPECT_EQ(big.Layer(big.ChooseLayer(4096.0 / 300)).Scale(), 8);
    EXPECT_EQ(big.ChooseLayer(1e-5), -1);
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
    // All three points lie on one diagonal, so the parallelogram has no area and the target must
    // stay transparent.
    SetRasterPoints(collinear, 0, 0, 10, 10, 20, 20);
    raster.DrawParallelogram(painter, collinear, nullptr, nullptr, MakeRect(0, 0, 20, 20));
    EXPECT_EQ(target.pixel(10, 10), 0u);
    raster.Transparent = true;
    raster.TransparentColor = 0xFFFFFF;
    raster.Draw(painter, QRect(0, 0, 20, 20));
    painter.end();
    EXPECT_EQ(qAlpha(target.pixel(15, 15)), 0);
    // qRgb sets full alpha, so the comparison also proves that the red pixel, which differs from
    // the white key, is drawn opaque.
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
    // Loading from a stream gives cells that start out not loaded, which makes the count below
    // meaningful.
    TRaster reread(&manager);
    reread.LoadFromStream(stream);
    QImage target(3000, 3000, QImage::Format_RGB32);
    QPainter painter(&target);
    // The picture is drawn at its own size, so this clip covers 100 x 100 pixels in the top left
    // cell.
    const QRectF clip(0, 0, 100, 100);
    reread.DrawRect(painter, QRect(0, 0, 3000, 3000), &clip, nullptr, QRect(0, 0, 3000, 3000));
    painter.end();
    int loaded = 0;
    // The comparison adds 1 for a cell in any state but not loaded.
    for (int i = 0; i < reread.Layer(0).CellCount(); ++i)
        loaded += reread.Layer(0).CellAt(i).State() != rcsNotLoaded;
    EXPECT_EQ(loaded, 1);
}
