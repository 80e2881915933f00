/*
 * Builds small images in memory, passes them through TRaster as streams and checks what comes out.
 * Some files are made byte by byte or through libpng, to get layouts such as 16-bit bitfields; the
 * others come from the Encode functions. The tests load the bytes with LoadFromStream, then
 * compare the pixel type, the format or the pixels from CopyToBitmap with the source. Where a
 * raster writes the stream itself, the stream is set back to position 0 before it is read again.
 */
#include "library/map/raster/Raster.h"
#include "library/map/raster/codecs/DecodedImage.h"
#include "platform/com/streams/MemoryStream.h"

#include <gtest/gtest.h>
#include <png.h>

namespace {

// Builds a 4 x 2 bitmap with 16 bits a pixel. The pixels start at 66: 14 bytes of file header, 40
// of info header and 12 of masks. A row takes 4 * 2 = 8 bytes, already a multiple of 4, so the 16
// pixel bytes need no padding.
QByteArray Bitfield16Bmp(std::uint32_t redMask, std::uint32_t greenMask, std::uint32_t blueMask)
{
    QByteArray header("BM", 2);
    // Copies the value as it lies in memory, which gives the byte order BMP needs on a
    // little-endian machine.
    const auto put32 = [&](std::uint32_t value) { header.append(reinterpret_cast<const char *>(&value), 4); };
    const auto put16 = [&](std::uint16_t value) { header.append(reinterpret_cast<const char *>(&value), 2); };
    put32(66 + 16);
    put32(0);
    put32(66);
    put32(40);
    put32(4);
    put32(2);
    put16(1);
    put16(16);
    put32(3);
    for (int i = 0; i < 5; ++i)
        put32(i == 0 ? 16 : 0);
    put32(redMask);
    put32(greenMask);
    put32(blueMask);
    return header + QByteArray(16, '\x11');
}

// libpng calls this for each piece of output; the pointer given to png_set_write_fn comes back as
// the array to append to.
void WriteBytes(png_structp png, png_bytep data, png_size_t count)
{
    static_cast<QByteArray *>(png_get_io_ptr(png))->append(reinterpret_cast<const char *>(data), qsizetype(count));
}

// A 2 x 2 PNG of 16-bit samples.
QByteArray SixteenBitPng(int colorType)
{
    QByteArray bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &bytes, WriteBytes, nullptr);
    png_set_IHDR(png, info, 2, 2, 16, colorType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const int channels = colorType == PNG_COLOR_TYPE_RGB ? 3 : 1;
    // Two pixels of two bytes per channel, so each sample is 0x8080; the same buffer serves as
    // both rows.
    std::vector<png_byte> row(std::size_t(2 * 2 * channels), 0x80);
    png_write_row(png, row.data());
    png_write_row(png, row.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

} // namespace

TEST(RasterCodecs, ForeignFilesGiveTheirPixelTypes)
{
    QImage ramp(8, 4, QImage::Format_Indexed8);
    QList<QRgb> table;
    for (int i = 0; i < 256; ++i)
        table.append(qRgb(i, i, i));
    ramp.setColorTable(table);
    ramp.fill(7);
    TMemoryStream png(EncodePng(ramp));
    TRaster raster;
    raster.LoadFromStream(png);
    EXPECT_EQ(raster.PixelType(), 5);
    EXPECT_EQ(raster.Format(), rfPng);

    QImage greys(8, 4, QImage::Format_Indexed8);
    QList<QRgb> sixteenGreys;
    for (int i = 0; i < 16; ++i)
        sixteenGreys.append(qRgb(i * 17, i * 17, i * 17));
    greys.setColorTable(sixteenGreys);
    greys.fill(3);
    // The masks decide the type of a 16-bit bitmap: five bits per channel give 7, six bits of
    // green give 8, and four bits per channel again give 7. With the same TIFF options, the
    // sixteen greys give 4 but the 256-entry ramp gives 1.
    struct TCase
    {
        QByteArray Bytes;
        std::uint8_t Type;
    } cases[] = {
        {Bitfield16Bmp(0x7C00, 0x3E0, 0x1F), 7},
        {Bitfield16Bmp(0xF800, 0x7E0, 0x1F), 8},
        {Bitfield16Bmp(0xF00, 0xF0, 0xF), 7},
        {SixteenBitPng(PNG_COLOR_TYPE_GRAY), 5},
        {SixteenBitPng(PNG_COLOR_TYPE_RGB), 9},
        {EncodeJpeg(ramp, 90, true), 5},
        {EncodeGif(ramp), 5},
        {EncodeTiff(greys, {2, 4}), 4},
        {EncodeTiff(ramp, {2, 4}), 1},
    };
    for (const TCase &test : cases) {
        TMemoryStream stream(test.Bytes);
        TRaster foreign;
        foreign.LoadFromStream(stream);
        EXPECT_EQ(foreign.PixelType(), test.Type) << test.Bytes.left(4).toHex().constData();
        EXPECT_FALSE(foreign.CopyToBitmap().isNull());
    }
}

TEST(RasterCodecs, ACutBitmapIsRefusedAndLeavesTheRasterEmpty)
{
    // The raster starts with an image, so that being empty at the end proves the failed load
    // dropped the old content too.
    TRaster raster(QImage(4, 4, QImage::Format_RGB32));
    TMemoryStream cut(EncodeBmp(QImage(40, 40, QImage::Format_RGB32)).left(100));
    try {
        raster.LoadFromStream(cut);
        ADD_FAILURE();
    } catch (const ERasterError &error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Неверный формат растра"));
    }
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
        copy.LoadFromStream(stream);
        EXPECT_EQ(copy.Format(), format);
        // One pixel near the middle stands for the flat red image; the tolerance of 8 leaves room
        // for JPEG's loss.
        const QColor pixel = copy.CopyToBitmap().pixelColor(20, 15);
        EXPECT_NEAR(pixel.red(), 255, 8) << int(format);
        EXPECT_NEAR(pixel.green(), 0, 8) << int(format);
    }
}

TEST(RasterCodecs, EveryCellEncodingRoundTripsThroughTheOwnFormat)
{
    // Types whose encodings are TIFF CCITT4 (0), TIFF LZW (1), GIF (2), PNG (9), zlib (data).
    QImage mono(70, 20, QImage::Format_Mono);
    mono.setColorTable({0xFF000000, 0xFFFF0000});
    mono.fill(0);
    mono.setPixel(3, 3, 1);
    QImage sixteen(20, 20, QImage::Format_Indexed8);
    QList<QRgb> colours;
    for (int i = 0; i < 16; ++i)
        colours.append(qRgb(i * 16, 0, 255 - i * 16));
    sixteen.setColorTable(colours);
    sixteen.fill(5);
    // The TIFF detour yields a raster of type 1, which the assertion below confirms before the
    // encodings are compared.
    TMemoryStream tiff(EncodeTiff(sixteen, {2, 4}));
    TRaster fourBit;
    fourBit.LoadFromStream(tiff);
    ASSERT_EQ(fourBit.PixelType(), 1);
    TRaster images[] = {TRaster(mono), TRaster(QImage(30, 30, QImage::Format_Indexed8))};
    images[1].SetSmooth(true);
    for (TRaster *raster : {&images[0], &fourBit, &images[1]}) {
        const QImage before = raster->CopyToBitmap();
        TMemoryStream stream;
        raster->SaveToStream(stream);
        stream.SetPosition(0);
        TRaster copy;
        copy.LoadFromStream(stream);
        EXPECT_EQ(copy.CopyToBitmap(), before) << int(raster->PixelType());
    }
}

TEST(RasterCodecs, ASixteenColourBitmapBecomesAFourBitRaster)
{
    for (const bool grey : {false, true}) {
        QImage image(5, 3, QImage::Format_Indexed8);
        QList<QRgb> table;
        for (int i = 0; i < 16; ++i)
            table.append(grey ? qRgb(17 * i, 17 * i, 17 * i) : qRgb(i * 16, 255 - i * 16, 7));
        image.setColorTable(table);
        // The 15 pixels take indexes 0 to 14 in reading order, so a shifted or swapped pixel
        // shows. Pixel (2, 1) has index 7: grey 119, or the colour (112, 143, 7).
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x)
                image.setPixel(x, y, uint((x + 5 * y) % 16));
        TRaster raster(image);
        ASSERT_FALSE(raster.Empty());
        EXPECT_EQ(raster.PixelType(), grey ? 4 : 1);
        const QImage copy = raster.CopyToBitmap().convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x)
                ASSERT_EQ(copy.pixel(x, y), table[(x + 5 * y) % 16] | 0xFF000000u) << x << "," << y;
    }
}
