/*
 * Checks the raster file format from both sides: hand-made bytes are read and compared with known
 * pixels, and written files are inspected at fixed offsets and read back. Loading checks the
 * structure but leaves cell data untouched until it is needed, so damage shows at two moments. A
 * bad header or layer block makes LoadFromStream throw, while a bad payload marks its cell
 * rcsFailed and makes copying throw.
 */
#include "library/map/raster/Raster.h"
#include "library/map/raster/cells/RasterLayer.h"
#include "library/map/raster/codecs/DecodedImage.h"
#include "library/map/raster/codecs/ZlibCodec.h"
#include "library/map/raster/tests/RasterBytes.h"
#include "platform/com/streams/MemoryStream.h"

#include <gtest/gtest.h>
#include <cstring>

namespace {

// Takes width() bytes from each row, leaving out QImage's row padding, so it suits images of one
// byte a pixel.
QByteArray PixelsOf(const QImage &image)
{
    QByteArray pixels;
    for (int y = 0; y < image.height(); ++y)
        pixels.append(reinterpret_cast<const char *>(image.constScanLine(y)), image.width());
    return pixels;
}

// Overwrites four bytes in place without a bounds check; the offset must leave room for them.
void Patch32(QByteArray &bytes, qsizetype at, std::int32_t value)
{
    std::memcpy(bytes.data() + at, &value, 4);
}

} // namespace

TEST(RasterFile, HandMadeFilesReadExactly)
{
    // The same pixels are stored plain (0) and zlib-packed (7), and both must read alike.
    for (std::uint8_t encoding : {std::uint8_t(0), std::uint8_t(7)}) {
        const QByteArray payload = encoding == 0 ? HandMadeGreyPixels() : ZlibCompress(HandMadeGreyPixels());
        TMemoryStream stream(HandMadeGreyRaster(encoding, payload));
        TRaster raster;
        raster.LoadFromStream(stream);
        ASSERT_EQ(raster.LayerCount(), 1);
        EXPECT_EQ(raster.Title, QStringLiteral("title"));
        // Palette count 0: no palette, drawn with the grey ramp of the type.
        EXPECT_TRUE(raster.Layer(0).Palette().Empty());
        // The cell is read on first use: still unloaded after LoadFromStream, it becomes
        // rcsFromFile once CopyToBitmap has needed it.
        EXPECT_EQ(raster.Layer(0).CellAt(0).State(), rcsNotLoaded);
        EXPECT_EQ(PixelsOf(raster.CopyToBitmap()), HandMadeGreyPixels()) << int(encoding);
        EXPECT_EQ(raster.Layer(0).CellAt(0).State(), rcsFromFile);
    }
}

TEST(RasterFile, WriterFollowsTheLayoutAndReadsBack)
{
    QImage image(300, 200, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x % 256, y % 256, (x + y) % 256));
    TRaster source(image);
    source.Title = QStringLiteral("Карта");
    TMemoryStream stream;
    // The prefix puts the raster at position 6, so code that assumes a start at 0 fails. The
    // offsets below add 6: signature at 6, size at 14, header at 22, title length at 22 + 20 = 42.
    stream.WriteBuffer("prefix", 6);
    source.SaveToStream(stream);
    const QByteArray &bytes = stream.Bytes();
    EXPECT_EQ(bytes.mid(6, 8), QByteArray("QUELMRST"));
    std::int64_t storedSize = 0;
    std::memcpy(&storedSize, bytes.constData() + 14, 8);
    // The stored size is compared with the whole stream, the six prefix bytes included, so it
    // marks where the raster ends and not its length.
    EXPECT_EQ(storedSize, bytes.size());
    std::int32_t header[5];
    std::memcpy(header, bytes.constData() + 22, sizeof header);
    EXPECT_EQ(header[0], 1);
    EXPECT_EQ(header[1], 300);
    EXPECT_EQ(header[2], 200);
    EXPECT_EQ(header[3], 10);
    // The title in Windows-1251: one byte a letter.
    std::int32_t titleLength = 0;
    std::memcpy(&titleLength, bytes.constData() + 42, 4);
    EXPECT_EQ(titleLength, 5);

    // Reading starts at the current position, so the stream goes back to the raster's signature
    // and not to 0.
    stream.SetPosition(6);
    TRaster copy;
    copy.LoadFromStream(stream);
    EXPECT_EQ(copy.Title, QStringLiteral("Карта"));
    ASSERT_EQ(copy.LayerCount(), source.LayerCount());
    // The pixels must match exactly, so the full-size layer has to be stored without loss.
    EXPECT_EQ(copy.CopyToBitmap(), image);
}

TEST(RasterFile, CorruptFilesGiveTheirMessagesAndAnEmptyRaster)
{
    const QByteArray good = HandMadeGreyRaster(0, HandMadeGreyPixels());
    const QString corrupt = QStringLiteral("Файл растра имеет неверный формат или поврежден");
    // Offsets: header fields from 16, the layer block from 61.
    const qsizetype layer = 8 + 8 + 4 * 5 + 4 * 4 + 5 + 4;
    struct TCase
    {
        const char *Name;
        qsizetype At;
        std::int32_t Value;
        QString Message;
    } cases[] = {
        {"size field", 8, 12345, corrupt + "\r(размер файла в заголовке не соответствует действительности)"},
        {"version 2", 16, 2, corrupt},
        {"width 1000001", 20, 1000001, corrupt + "\r(неверный размер растра)"},
        {"layer scale 0", layer + 20, 0, corrupt + "\r(неверный масштаб слоя растра)"},
        {"palette count 300", layer + 24, 300, corrupt},
        {"cell width 0", layer + 32, 0, corrupt},
        {"columns", layer + 40, 2, corrupt},
        {"stride", layer + 48, 2, corrupt},
        {"cell bytes", layer + 52, 9, corrupt},
        {"table entry past the end", layer + 60 + 8, 1000, corrupt},
    };
    // Each case damages one field of a new copy of the good file, so the message can come from
    // that field alone. Reaching ADD_FAILURE means the file was accepted.
    for (const TCase &test : cases) {
        QByteArray bytes = good;
        // The size field has eight bytes and the patch covers the lower four on a little-endian
        // machine, enough to make it disagree.
        Patch32(bytes, test.At, test.Value);
        TMemoryStream stream(bytes);
        TRaster raster;
        try {
            raster.LoadFromStream(stream);
            ADD_FAILURE() << test.Name;
        } catch (const ERasterError &error) {
            EXPECT_EQ(error.Message(), test.Message) << test.Name;
        }
        // A failed load must leave neither layers nor a pointer to the stream, which here is a
        // local of the loop.
        EXPECT_TRUE(raster.Empty()) << test.Name;
        EXPECT_EQ(raster.Stream(), nullptr) << test.Name;
    }
    // Float width 0.0 of the layer.
    QByteArray zeroWidth = good;
    const float zero = 0;
    std::memcpy(zeroWidth.data() + layer, &zero, 4);
    TMemoryStream zeroStream(zeroWidth);
    TRaster raster;
    EXPECT_THROW(raster.LoadFromStream(zeroStream), ERasterError);
    // A payload cut short: the file reads, the cell stays blank and copying says so.
    QByteArray cut = HandMadeGreyRaster(7, ZlibCompress(HandMadeGreyPixels()).left(4));
    TMemoryStream cutStream(cut);
    // Loads into the raster whose last load threw, so a failure must also leave the object usable.
    raster.LoadFromStream(cutStream);
    try {
        raster.CopyToBitmap();
        ADD_FAILURE();
    } catch (const ERasterError &error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Данные ячейки растра повреждены и не могут быть загружены"));
    }
    // The failure is remembered in the cell's state and does not fall back to rcsNotLoaded.
    EXPECT_EQ(raster.Layer(0).CellAt(0).State(), rcsFailed);
}

TEST(RasterFile, AFileWithoutLayersIsEmptyButKeepsItsStream)
{
    QByteArray bytes = HandMadeGreyRaster(0, HandMadeGreyPixels());
    const qsizetype layerCount = 8 + 8 + 4 * 5 + 4 * 4 + 5;
    // Cuts the file at offset 57, just before the layer count, and a count of 0 takes its place.
    bytes.truncate(layerCount);
    TRasterBytes tail;
    tail.I32(0);
    bytes.append(tail.Bytes);
    // The size field must match the shortened file of 57 + 4 = 61 bytes, or loading would stop at
    // the size check.
    const std::int64_t size = bytes.size();
    std::memcpy(bytes.data() + 8, &size, 8);
    TMemoryStream stream(bytes);
    TRaster raster;
    raster.LoadFromStream(stream);
    EXPECT_TRUE(raster.Empty());
    // Unlike a corrupt file, this one loads, so the raster stays tied to its stream although it is
    // empty and cannot be saved.
    EXPECT_EQ(raster.Stream(), &stream);
    EXPECT_THROW(raster.SaveToStream(stream), ERasterError);
}

TEST(RasterFile, PaletteLayersAndDataRastersReadExactly)
{
    // 4-bit palette layer: pixels 1, 2, 3, 4 / 5, 6, 7, 8 packed two a byte.
    std::vector<std::uint32_t> palette;
    for (std::uint32_t i = 0; i < 16; ++i)
        palette.push_back(0xFF000000u | (i * 0x100000u));
    // The length 8 is given because the literal holds zero bytes. Each row is two bytes of pixels
    // and two of padding, the high half-byte first: 0x78 holds pixels 7 and 8, so (3, 1) is 8, and
    // (1, 0) is 2.
    TMemoryStream paletted(HandMadeRaster(1, 1, {{1, palette, 4, 0, QByteArray("\x12\x34\0\0\x56\x78\0\0", 8)}}));
    TRaster raster;
    raster.LoadFromStream(paletted);
    EXPECT_EQ(raster.Layer(0).Palette().Entries, palette);
    const QImage bitmap = raster.CopyToBitmap();
    EXPECT_EQ(bitmap.pixelIndex(3, 1), 8);
    EXPECT_EQ(bitmap.pixel(1, 0), palette[2]);

    // Samples on layer 0 (8-bit data), a grey picture on layer 1 that copies and draws.
    const QByteArray samples("\x01\x02\x03\x04\x05\x06\x07\x08", 8);
    // The raster has type 12 for its data and 5 for display, so the picture is looked up on the
    // layer of type 5, index 1.
    TMemoryStream data(HandMadeRaster(12, 5, {{12, {}, 4, 7, ZlibCompress(samples)}, {5, {}, 4, 0, HandMadeGreyPixels()}}));
    raster.LoadFromStream(data);
    EXPECT_EQ(raster.PixelType(), 12);
    EXPECT_EQ(raster.DisplayLayerIndex(), 1);
    TRasterCell &sampleCell = raster.Layer(0).CellAt(0);
    // Buffer() is read directly here, so the cell has to be loaded first.
    sampleCell.MakePresent();
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(sampleCell.Buffer()), 8), samples);
    EXPECT_EQ(PixelsOf(raster.CopyToBitmap()), HandMadeGreyPixels());
    // A data raster without its display layer is refused.
    TMemoryStream alone(HandMadeRaster(12, 5, {{12, {}, 4, 7, ZlibCompress(samples)}}));
    // The same data layer loaded above, so the refusal comes from the missing layer of type 5.
    EXPECT_THROW(raster.LoadFromStream(alone), ERasterError);
}

TEST(RasterFile, ADecodedCellSmallerThanItsCellStaysBlank)
{
    QImage small(2, 1, QImage::Format_Indexed8);
    QList<QRgb> greys;
    for (int i = 0; i < 256; ++i)
        greys.append(qRgb(i, i, i));
    small.setColorTable(greys);
    small.fill(9);
    // The payload is a valid PNG of 2 × 1 pixels, so decoding succeeds and the size check is what
    // fails the cell.
    TMemoryStream stream(HandMadeGreyRaster(6, EncodePng(small)));
    TRaster raster;
    raster.LoadFromStream(stream);
    // Does not throw on the bad cell; the failure shows in its state and missing buffer, and only
    // copying turns it into an exception.
    raster.Layer(0).CellAt(0).MakePresent();
    EXPECT_EQ(raster.Layer(0).CellAt(0).State(), rcsFailed);
    EXPECT_FALSE(raster.Layer(0).CellAt(0).HasBuffer());
    EXPECT_THROW(raster.CopyToBitmap(), ERasterError);
}
