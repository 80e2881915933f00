// Foreign image files of every kind users open, written at test time from known samples: each
// opens through the raster's file and stream paths with its own pixel type, its own palette
// and every pixel as the file holds it, and keeps them when saved in the own format.
#include "library/map/raster/Raster.h"
#include "library/map/raster/cells/RasterLayer.h"
#include "library/map/raster/tests/codecs/ForeignImageFiles.h"
#include "platform/com/streams/MemoryStream.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <jpeglib.h>
#include <png.h>
#include <tiffio.h>

namespace {

// Eleven pixels make rows of 1, 2 or 4 bits a pixel end inside a byte (11, 22 and 44 bits), and
// bitmap rows of 8 or 24 bits need padding (11 to 12 and 33 to 36 bytes).
constexpr int Width = 11;
constexpr int Height = 5;

// What a file must open as: for the indexed types (0 to 5) the index of every pixel, for the
// others its straight ARGB colour; the palette where one is given.
struct TExpected
{
    std::uint8_t Type;
    // Left empty, it switches off the palette comparison; otherwise the number of entries must
    // match as well as their colours and alpha.
    std::vector<std::uint32_t> Palette;
    QImage Pixels;
    // Largest difference allowed in red, green and blue. Alpha and palette indexes must match
    // exactly whatever it is.
    int Tolerance = 0;
};

struct TForeignFile
{
    const char *Name;
    QByteArray Bytes;
    TExpected Expected;
};

// Builds the expected picture for an indexed type. The callback gives the index for column x and
// row y, counted from the top.
QImage IndexesOf(int width, int height, const std::function<int(int, int)> &index)
{
    QImage image(width, height, QImage::Format_Indexed8);
    // QImage refuses an index beyond its colour table, so the table is sized for any 8-bit index
    // before the pixels are set. Its colours don't matter, because the comparison reads
    // pixelIndex.
    image.setColorCount(256);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, uint(index(x, y)));
    return image;
}

QImage ColoursOf(int width, int height, const std::function<QRgb(int, int)> &colour)
{
    // The straight, not premultiplied, format keeps a pixel's colour even under an alpha of 0,
    // where it is still compared.
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, colour(x, y));
    return image;
}

// The one rule for samples wider than 8 bits.
int Rounded(std::uint32_t sixteen)
{
    // Scales 0..65535 to 0..255, rounding to nearest: 128 gives 0, 129 gives 1 and 65535 gives
    // 255. Taking the high byte instead would turn 255 into 0, where this gives 1. The largest
    // product, 65535 * 255, fits in 32 bits.
    return int((sixteen * 255 + 32767) / 65535);
}

// Takes one pixel of a three-channel pattern for each palette entry; qRgb makes the entries
// opaque, and callers clear alpha afterwards where they need it.
std::vector<std::uint32_t> Colours(int count, std::uint32_t seed)
{
    const TSamples channels = PatternSamples(count, 1, 3, 255, seed);
    std::vector<std::uint32_t> entries;
    for (int i = 0; i < count; ++i)
        entries.push_back(qRgb(int(channels.At(i, 0, 0)), int(channels.At(i, 0, 1)), int(channels.At(i, 0, 2))));
    return entries;
}

TForeignFile PalettePng(const char *name, int depth, int entries, std::uint8_t type)
{
    std::vector<std::uint32_t> palette = Colours(entries, std::uint32_t(depth));
    // Palettes of more than seven entries get one fully transparent entry and one with alpha 128,
    // both keeping their colour. The 2- and 4-entry palettes stay opaque, so the palette's alpha
    // flag is checked both set and clear.
    if (entries > 7) {
        palette[3] &= 0x00FFFFFFu;
        palette[7] = (palette[7] & 0x00FFFFFFu) | 0x80000000u;
    }
    // The largest sample is entries - 1, so an 11-colour palette in a 4-bit file gets no index
    // past its end, though four bits could hold 15.
    const TSamples indexes = PatternSamples(Width, Height, 1, std::uint32_t(entries - 1), 3);
    return {name, PngFile({PNG_COLOR_TYPE_PALETTE, depth, palette}, indexes),
            {type, palette, IndexesOf(Width, Height, [&](int x, int y) { return int(indexes.At(x, y, 0)); })}};
}

// Makes a PNG without a palette. Opaque RGB is expected as type 9; RGBA and grey with alpha both
// as type 11, the grey repeated in all three colour channels. Interlacing changes just the file,
// not the expected pixels.
TForeignFile ColourPng(const char *name, int colorType, int depth, bool interlaced = false)
{
    const int channels = colorType == PNG_COLOR_TYPE_RGB ? 3 : colorType == PNG_COLOR_TYPE_RGB_ALPHA ? 4 : 2;
    const TSamples samples = PatternSamples(Width, Height, channels, (1u << depth) - 1, 5);
    // Gives a sample as the raster should show it: 16-bit values go through Rounded, 8-bit ones
    // stay as they are.
    const auto eight = [&](int x, int y, int c) {
        const std::uint32_t value = samples.At(x, y, c);
        return depth == 16 ? Rounded(value) : int(value);
    };
    TPngFileLayout layout{colorType, depth};
    layout.Interlaced = interlaced;
    return {name, PngFile(layout, samples),
            {std::uint8_t(channels == 3 ? 9 : 11), {}, ColoursOf(Width, Height, [&](int x, int y) {
                 if (channels == 2)
                     return qRgba(eight(x, y, 0), eight(x, y, 0), eight(x, y, 0), eight(x, y, 1));
                 return qRgba(eight(x, y, 0), eight(x, y, 1), eight(x, y, 2), channels == 4 ? eight(x, y, 3) : 255);
             })}};
}

TForeignFile PaletteTiff(const char *name, int bits)
{
    // Two bits give 4 entries and a map of 12 values, eight bits 256 entries and 768 values.
    const int count = 1 << bits;
    // Sixteen-bit entries that are not multiples of 257, so that the rounding shows.
    const TSamples map16 = PatternSamples(count, 1, 3, 65535, 11);
    TTiffFileLayout layout{PHOTOMETRIC_PALETTE, std::uint16_t(bits)};
    std::vector<std::uint32_t> palette;
    // A TIFF colour map holds all reds, then all greens, then all blues, so the channel loop must
    // be the outer one. Entry i is read back below at i, count + i and 2 * count + i. The floor of
    // 256 keeps the map from looking like one of 8-bit values.
    for (int channel = 0; channel < 3; ++channel)
        for (int i = 0; i < count; ++i)
            layout.ColourMap.push_back(std::uint16_t(std::max<std::uint32_t>(map16.At(i, 0, channel), 256)));
    for (int i = 0; i < count; ++i)
        palette.push_back(qRgb(Rounded(layout.ColourMap[i]), Rounded(layout.ColourMap[count + i]),
                               Rounded(layout.ColourMap[2 * count + i])));
    const TSamples indexes = PatternSamples(Width, Height, 1, std::uint32_t(count - 1), 13);
    return {name, TiffFile(layout, indexes),
            {std::uint8_t(bits == 8 ? 2 : 1), palette,
             IndexesOf(Width, Height, [&](int x, int y) { return int(indexes.At(x, y, 0)); })}};
}

// RGB, grey or CMYK samples with an alpha sample, straight or premultiplied.
TForeignFile ColourTiff(const char *name, std::uint16_t photometric, int colourSamples, int bits,
                        std::uint16_t extra, bool tiled = false, bool planar = false)
{
    // An extra of 0 means there is no alpha sample; otherwise alpha follows the colour samples, at
    // index colourSamples.
    const int channels = colourSamples + (extra ? 1 : 0);
    const std::uint32_t maximum = (1u << bits) - 1;
    // Tile sides are multiples of 16 in TIFF, so a 37 x 20 picture leaves the tiles at its right
    // and bottom edges partly filled.
    TSamples samples = PatternSamples(tiled ? 37 : Width, tiled ? 20 : Height, channels, maximum, 17);
    // From here two sets run side by side: samples goes into the file, straight is what the raster
    // must show. They differ just for premultiplied alpha.
    TSamples straight = samples;
    if (extra == EXTRASAMPLE_ASSOCALPHA)
        for (int y = 0; y < samples.Height; ++y)
            for (int x = 0; x < samples.Width; ++x) {
                std::uint32_t &alpha = samples.At(x, y, colourSamples);
                // Forces a fully transparent first column, so the division by alpha meets zero in
                // each row.
                if (x == 0)
                    alpha = 0;
                for (int c = 0; c < colourSamples; ++c) {
                    std::uint32_t &colour = samples.At(x, y, c);
                    // Premultiplies with rounding, and the expectation is then divided back from
                    // the stored value, not taken from the original. With 8 bits, colour 200 under
                    // alpha 100 is stored as 78, which comes back as (78 * 255 + 50) / 100 = 199.
                    // At 16 bits the largest sum, 65535 * 65535 + 32767, still fits in 32 bits.
                    colour = (colour * alpha + maximum / 2) / maximum;
                    // Divided back exactly and rounded to nearest; no alpha, no colour.
                    straight.At(x, y, c) = alpha == 0 ? 0 : std::min(maximum, (colour * maximum + alpha / 2) / alpha);
                }
                straight.At(x, y, colourSamples) = alpha;
            }
    TTiffFileLayout layout{photometric, std::uint16_t(bits)};
    if (extra)
        layout.ExtraSamples = {extra};
    layout.Tiled = tiled;
    layout.Planar = planar;
    const auto eight = [&](int x, int y, int c) {
        const std::uint32_t value = straight.At(x, y, c);
        return bits == 16 ? Rounded(value) : int(value);
    };
    // Turns an ink and the black sample, number 3, into a colour level. Ink 100 with black 55
    // gives (155 * 200 + 127) / 255 = 122. Both are brought to 8 bits before they are multiplied,
    // which matters for the exact match on 16-bit files.
    const auto ink = [&](int x, int y, int c) {
        return ((255 - eight(x, y, c)) * (255 - eight(x, y, 3)) + 127) / 255;
    };
    // The number of colour samples picks the conversion: 1 is grey, 4 is CMYK and the rest is RGB.
    // An alpha sample makes the type 11, even for grey; without one it is 9.
    return {name, TiffFile(layout, samples),
            {std::uint8_t(extra ? 11 : 9), {}, ColoursOf(samples.Width, samples.Height, [&](int x, int y) {
                 const int alpha = extra ? eight(x, y, colourSamples) : 255;
                 if (colourSamples == 1)
                     return qRgba(eight(x, y, 0), eight(x, y, 0), eight(x, y, 0), alpha);
                 if (colourSamples == 4)
                     return qRgba(ink(x, y, 0), ink(x, y, 1), ink(x, y, 2), alpha);
                 return qRgba(eight(x, y, 0), eight(x, y, 1), eight(x, y, 2), alpha);
             })}};
}

// For type 5 the index is the grey level itself, so the callback's level is compared as an index
// and no palette is given.
TForeignFile GreyFile(const char *name, QByteArray bytes, const std::function<int(int, int)> &grey)
{
    return {name, std::move(bytes), {5, {}, IndexesOf(Width, Height, grey)}};
}

TForeignFile DecodedJpeg(const char *name, int colourSpace, int channels)
{
    const QByteArray bytes = JpegFile(colourSpace, false, PatternSamples(Width, Height, channels, 255, 19));
    // JPEG loses detail, so the pattern itself can't be the expectation. The raster is held to
    // libjpeg's own decoding of the same bytes, with no tolerance.
    const QImage reference = LibjpegDecoding(bytes);
    // The three channels of a grey pixel are equal, so qGray returns that level unchanged.
    if (channels == 1)
        return {name, bytes, {5, {}, IndexesOf(Width, Height, [&](int x, int y) { return qGray(reference.pixel(x, y)); })}};
    return {name, bytes, {9, {}, reference.convertToFormat(QImage::Format_ARGB32)}};
}

// Flat blocks of known colours, so that JPEG's loss stays within a few levels.
TForeignFile CmykJpeg(const char *name, bool adobe)
{
    // Each row of inks fills eight columns of a 32 x 8 picture, which is one whole 8 x 8 JPEG
    // block, so no block contains an edge.
    static const std::uint32_t inks[][4] = {{0, 0, 0, 0}, {255, 0, 0, 0}, {0, 200, 255, 0}, {40, 80, 120, 60}};
    TSamples samples{32, 8, 4, {}};
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 32; ++x)
            for (int c = 0; c < 4; ++c)
                samples.Values.push_back(adobe ? 255 - inks[x / 8][c] : inks[x / 8][c]);
    // The last block, inks 40, 80, 120 and black 60, comes to (164, 134, 103): for red, (215 * 195
    // + 127) / 255 = 164. The expectation allows 3 levels of difference.
    const auto channel = [](std::uint32_t ink, std::uint32_t black) { return int(((255 - ink) * (255 - black) + 127) / 255); };
    return {name, JpegFile(JCS_CMYK, adobe, samples, 100), {9, {}, ColoursOf(32, 8, [&](int x, int) {
                                                                 const std::uint32_t *ink = inks[x / 8];
                                                                 return qRgb(channel(ink[0], ink[3]), channel(ink[1], ink[3]),
                                                                             channel(ink[2], ink[3]));
                                                             }), 3}};
}

// A transparent index of -1 means the file has no transparent entry.
TForeignFile PaletteGif(const char *name, int colours, int transparent, std::uint8_t type)
{
    std::vector<std::uint32_t> palette = Colours(colours, 23);
    const TSamples indexes = PatternSamples(Width, Height, 1, std::uint32_t(colours - 1), 29);
    const QByteArray bytes = GifFile(palette, transparent, indexes);
    // The file's colour map is padded to a power of two with black.
    std::size_t mapSize = 2;
    // Three colours grow to a map of 4 entries and 200 to 256, while two already fit. The expected
    // palette has to grow likewise, since its length is compared too.
    while (mapSize < palette.size())
        mapSize *= 2;
    palette.resize(mapSize, 0xFF000000u);
    // Clears just the alpha; the entry's colour must survive loading.
    if (transparent >= 0)
        palette[std::size_t(transparent)] &= 0x00FFFFFFu;
    return {name, bytes, {type, palette, IndexesOf(Width, Height, [&](int x, int y) { return int(indexes.At(x, y, 0)); })}};
}

// The same RleBitmapColour entries serve as the expected palette of both run-length bitmaps, which
// are made with 16 colours.
std::vector<std::uint32_t> RlePalette()
{
    std::vector<std::uint32_t> palette;
    for (int i = 0; i < 16; ++i)
        palette.push_back(RleBitmapColour(i));
    return palette;
}

// Runs, an absolute run with its pad byte, end of line, a delta and end of bitmap.
TForeignFile Rle8Bitmap()
{
    // Rows are stored from the bottom up. The first line is a run of three 5s, the literal pixels
    // 1 2 3 with a pad byte, and an end of line. The second moves two pixels right, writes two 7s
    // and ends the row. The third fills the top row with six 9s. The length is spelled out because
    // the data contains zero bytes.
    const QByteArray encoded("\x03\x05\x00\x03\x01\x02\x03\x00\x00\x00"
                             "\x00\x02\x02\x00\x02\x07\x00\x00"
                             "\x06\x09\x00\x01",
                             22);
    // Listed from the top, the reverse of the encoded order. Pixels the data skips are expected as
    // index 0.
    static const int rows[3][6] = {{9, 9, 9, 9, 9, 9}, {0, 0, 7, 7, 0, 0}, {5, 5, 5, 1, 2, 3}};
    return {"rle8.bmp", RleBitmap(8, 6, 3, 16, encoded), {2, RlePalette(), IndexesOf(6, 3, [](int x, int y) { return rows[y][x]; })}};
}

// An absolute run of an odd count, nibble runs, a delta across rows and end of bitmap.
TForeignFile Rle4Bitmap()
{
    // Five literal pixels take three bytes, 12 34 50, and a fourth to reach an even count. The run
    // 02 67 alternates its two nibbles, giving 6 7. The delta of one right and one up moves from
    // column 2 of the middle row to column 3 of the top row, where 8 9 is written.
    const QByteArray encoded("\x00\x05\x12\x34\x50\x00\x00\x00"
                             "\x02\x67\x00\x02\x01\x01"
                             "\x02\x89\x00\x01",
                             18);
    static const int rows[3][5] = {{0, 0, 0, 8, 9}, {6, 7, 0, 0, 0}, {1, 2, 3, 4, 5}};
    return {"rle4.bmp", RleBitmap(4, 5, 3, 16, encoded), {1, RlePalette(), IndexesOf(5, 3, [](int x, int y) { return rows[y][x]; })}};
}

// Plain bitmaps as Qt's own writer makes them: 8-bit indexes with a short palette, 24-bit RGB.
std::vector<TForeignFile> PlainBitmaps()
{
    const std::vector<std::uint32_t> palette = Colours(40, 47);
    const TSamples indexes = PatternSamples(Width, Height, 1, 39, 53);
    QImage indexed(Width, Height, QImage::Format_Indexed8);
    // The table has to be in place before setPixel is called, since QImage rejects an index
    // outside it; the samples stop at 39, the last of the 40 entries.
    indexed.setColorTable(QList<QRgb>(palette.begin(), palette.end()));
    const TSamples rgb = PatternSamples(Width, Height, 3, 255, 59);
    QImage colour(Width, Height, QImage::Format_RGB32);
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
            indexed.setPixel(x, y, indexes.At(x, y, 0));
            colour.setPixel(x, y, qRgb(int(rgb.At(x, y, 0)), int(rgb.At(x, y, 1)), int(rgb.At(x, y, 2))));
        }
    const auto bytesOf = [](const QImage &image) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "BMP");
        return bytes;
    };
    // The palette is expected back with its 40 entries, not filled up to 256.
    return {{"plain-8bit.bmp", bytesOf(indexed), {2, palette, IndexesOf(Width, Height, [&](int x, int y) {
                                                     return int(indexes.At(x, y, 0));
                                                 })}},
            {"plain-24bit.bmp", bytesOf(colour), {9, {}, colour.convertToFormat(QImage::Format_ARGB32)}}};
}

// Collects the files for the tests below. SavedPalettesKeepTheirColoursAndTransparency looks some
// of them up by name, so renaming an entry here means changing its table as well.
std::vector<TForeignFile> ForeignFiles()
{
    std::vector<TForeignFile> files = {
        PalettePng("palette-1bit.png", 1, 2, 0),
        PalettePng("palette-2bit.png", 2, 4, 1),
        PalettePng("palette-4bit.png", 4, 11, 1),
        PalettePng("palette-8bit-transparent.png", 8, 200, 2),
        ColourPng("rgb-8.png", PNG_COLOR_TYPE_RGB, 8),
        ColourPng("rgb-16.png", PNG_COLOR_TYPE_RGB, 16),
        ColourPng("rgba-8-interlaced.png", PNG_COLOR_TYPE_RGB_ALPHA, 8, true),
        ColourPng("grey-alpha-16.png", PNG_COLOR_TYPE_GRAY_ALPHA, 16),
        PaletteTiff("palette-2bit.tif", 2),
        PaletteTiff("palette-8bit.tif", 8),
        ColourTiff("rgb-8.tif", PHOTOMETRIC_RGB, 3, 8, 0),
        ColourTiff("rgb-16-tiled.tif", PHOTOMETRIC_RGB, 3, 16, 0, true),
        ColourTiff("rgba-straight.tif", PHOTOMETRIC_RGB, 3, 8, EXTRASAMPLE_UNASSALPHA),
        ColourTiff("rgba-premultiplied.tif", PHOTOMETRIC_RGB, 3, 8, EXTRASAMPLE_ASSOCALPHA),
        ColourTiff("rgba-premultiplied-16-planar.tif", PHOTOMETRIC_RGB, 3, 16, EXTRASAMPLE_ASSOCALPHA, false, true),
        ColourTiff("grey-alpha.tif", PHOTOMETRIC_MINISBLACK, 1, 8, EXTRASAMPLE_UNASSALPHA),
        ColourTiff("cmyk-8.tif", PHOTOMETRIC_SEPARATED, 4, 8, 0),
        ColourTiff("cmyk-16-planar.tif", PHOTOMETRIC_SEPARATED, 4, 16, 0, false, true),
        DecodedJpeg("grey.jpg", JCS_GRAYSCALE, 1),
        DecodedJpeg("rgb.jpg", JCS_RGB, 3),
        CmykJpeg("cmyk.jpg", false),
        CmykJpeg("cmyk-adobe.jpg", true),
        PaletteGif("two-colours.gif", 2, -1, 0),
        PaletteGif("three-colours-transparent.gif", 3, 2, 1),
        PaletteGif("many-colours.gif", 200, 5, 2),
        Rle8Bitmap(),
        Rle4Bitmap(),
    };
    for (TForeignFile &bitmap : PlainBitmaps())
        files.push_back(std::move(bitmap));
    {
        // The same 16-bit grey samples go into a PNG and a TIFF, and both must be rounded to the
        // same 8-bit levels.
        const TSamples grey = PatternSamples(Width, Height, 1, 65535, 31);
        files.push_back(GreyFile("grey-16.png", PngFile({PNG_COLOR_TYPE_GRAY, 16}, grey),
                                 [=](int x, int y) { return Rounded(grey.At(x, y, 0)); }));
        TTiffFileLayout tiff{PHOTOMETRIC_MINISBLACK, 16};
        files.push_back(GreyFile("grey-16.tif", TiffFile(tiff, grey),
                                 [=](int x, int y) { return Rounded(grey.At(x, y, 0)); }));
        const TSamples eight = PatternSamples(Width, Height, 1, 255, 37);
        tiff = {PHOTOMETRIC_MINISBLACK, 8};
        // The file's first row is the bottom one, so row y of the picture comes from sample row
        // Height - 1 - y: the top row from sample row 4.
        tiff.Orientation = ORIENTATION_BOTLEFT;
        files.push_back(GreyFile("grey-bottom-up.tif", TiffFile(tiff, eight),
                                 [=](int x, int y) { return int(eight.At(x, Height - 1 - y, 0)); }));
    }
    {
        // A grey PNG with a transparent grey keeps it as an alpha of 0.
        const TSamples grey = PatternSamples(Width, Height, 1, 15, 41);
        TPngFileLayout layout{PNG_COLOR_TYPE_GRAY, 8};
        // With a transparent level the raster is expected as type 11 instead of the plain grey
        // type 5. Level 5 becomes (5, 5, 5) with alpha 0, the other levels stay opaque.
        layout.TransparentGrey = 5;
        files.push_back({"grey-transparent.png", PngFile(layout, grey), {11, {}, ColoursOf(Width, Height, [=](int x, int y) {
                                                                            const int g = int(grey.At(x, y, 0));
                                                                            return qRgba(g, g, g, g == 5 ? 0 : 255);
                                                                        })}});
        // Bilevel white-is-zero is black and white, white where the sample is 0.
        const TSamples bits = PatternSamples(Width, Height, 1, 1, 43);
        // The palette is in black, white order, so the index is 1 minus the sample: a sample of 0
        // becomes index 1, white.
        files.push_back({"bilevel-white-is-zero.tif", TiffFile({PHOTOMETRIC_MINISWHITE, 1}, bits),
                         {3, {0xFF000000, 0xFFFFFFFF},
                          IndexesOf(Width, Height, [=](int x, int y) { return 1 - int(bits.At(x, y, 0)); })}});
    }
    return files;
}

// Compares type, palette, size and pixels, in that order. A failed ASSERT leaves just this helper,
// so the calling test carries on with its next check; the label tells which file and which way of
// loading failed.
void ExpectRasterHolds(TRaster &raster, const TExpected &expected, const std::string &label)
{
    ASSERT_FALSE(raster.Empty()) << label;
    EXPECT_EQ(int(raster.PixelType()), int(expected.Type)) << label;
    const TRasterPalette &palette = raster.Layer(0).Palette();
    if (!expected.Palette.empty()) {
        EXPECT_EQ(palette.Entries, expected.Palette) << label;
        // The palette's alpha flag must be set exactly when some entry is not fully opaque, so a
        // flag set needlessly fails as well.
        const bool alpha = std::any_of(expected.Palette.begin(), expected.Palette.end(),
                                       [](std::uint32_t entry) { return qAlpha(entry) != 255; });
        EXPECT_EQ((palette.Flags & PaletteHasAlpha) != 0, alpha) << label;
    }
    const QImage bitmap = raster.CopyToBitmap();
    // The size must match before the loops run, because they read both images at the same
    // coordinates.
    ASSERT_EQ(bitmap.size(), expected.Pixels.size()) << label;
    const bool indexed = expected.Type <= 5;
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x) {
            if (indexed) {
                // Comparing indexes instead of colours catches a reordered palette, even when the
                // picture would look the same.
                ASSERT_EQ(bitmap.pixelIndex(x, y), expected.Pixels.pixelIndex(x, y)) << label << " at " << x << "," << y;
                continue;
            }
            const QRgb got = bitmap.pixel(x, y), want = expected.Pixels.pixel(x, y);
            const auto near = [&](int a, int b) { return std::abs(a - b) <= expected.Tolerance; };
            ASSERT_TRUE(near(qRed(got), qRed(want)) && near(qGreen(got), qGreen(want)) && near(qBlue(got), qBlue(want))
                        && qAlpha(got) == qAlpha(want))
                << label << " at " << x << "," << y << ": " << std::hex << got << " instead of " << want;
        }
}

} // namespace

// Opens each file from disk, from a stream, and once more after saving in the own format. The
// third check starts from the raster loaded by stream, so a fault in stream loading can show up in
// both.
TEST(ForeignFiles, OpenWithTheirOwnPixelsPalettesAndTransparency)
{
    QTemporaryDir folder;
    for (const TForeignFile &file : ForeignFiles()) {
        const QString path = QDir(folder.path()).filePath(QString::fromLatin1(file.Name));
        QFile written(path);
        ASSERT_TRUE(written.open(QIODevice::WriteOnly));
        written.write(file.Bytes);
        // Closing writes out what QFile still buffers; the raster opens the same path next.
        written.close();
        TRaster byName;
        byName.LoadFromFile(path);
        ExpectRasterHolds(byName, file.Expected, std::string(file.Name) + " (file)");
        TMemoryStream stream(file.Bytes);
        TRaster byStream;
        byStream.LoadFromStream(stream);
        ExpectRasterHolds(byStream, file.Expected, std::string(file.Name) + " (stream)");
        // The own format keeps the palette, its alpha and the pixels (lossless cells).
        TMemoryStream own;
        byStream.SaveToStream(own);
        own.SetPosition(0);
        TRaster reread;
        reread.LoadFromStream(own);
        ExpectRasterHolds(reread, file.Expected, std::string(file.Name) + " (own format)");
    }
}

// Each refused file must raise ERasterError with its exact message, and leave the raster empty
// although it held a 2 x 2 image before the load.
TEST(ForeignFiles, RefusalsSayWhy)
{
    const QString unsupported = QStringLiteral("Неподдерживаемый формат растрового файла\r(неподдерживаемая битовая глубина)");
    const QString conversion = QStringLiteral("Ошибка преобразования формата данных растрового файла");
    const QString damaged = QStringLiteral("Неверный формат растра");
    const TSamples grey = PatternSamples(Width, Height, 1, 255);
    TTiffFileLayout float64{PHOTOMETRIC_MINISBLACK, 64, SAMPLEFORMAT_IEEEFP};
    TTiffFileLayout uint32{PHOTOMETRIC_MINISBLACK, 32};
    TTiffFileLayout inks{PHOTOMETRIC_SEPARATED, 8};
    inks.InkSet = INKSET_MULTIINK;
    const QByteArray multiInk = TiffFile(inks, PatternSamples(Width, Height, 4, 255));
    // The run-length cases each break one rule. Widths are 6 pixels, 2 for the top-down case and 3
    // for the 4-bit one. A run of 7 overflows a row of 6, an absolute run promises 5 pixels but
    // brings 2, and a delta moves 7 columns right. In the case above the top, an end of line
    // leaves the single row before a run arrives.
    struct TCase
    {
        const char *Name;
        QByteArray Bytes;
        QString Message;
    } cases[] = {
        {"float64.tif", TiffFile(float64, grey), unsupported},
        {"uint32.tif", TiffFile(uint32, grey), unsupported},
        {"two-components.jpg", JpegFile(JCS_UNKNOWN, false, PatternSamples(Width, Height, 2, 255)), unsupported},
        {"multi-ink.tif", multiInk, conversion},
        {"rle-top-down.bmp", RleBitmap(8, 2, 1, 4, QByteArray("\x02\x01\x00\x01", 4), true), damaged},
        {"rle-run-past-row.bmp", RleBitmap(8, 6, 1, 4, QByteArray("\x07\x01\x00\x01", 4)), damaged},
        {"rle-without-end.bmp", RleBitmap(8, 6, 2, 4, QByteArray("\x03\x01", 2)), damaged},
        {"rle-absolute-cut.bmp", RleBitmap(8, 6, 1, 4, QByteArray("\x00\x05\x01\x02", 4)), damaged},
        {"rle4-absolute-past-row.bmp", RleBitmap(4, 3, 1, 4, QByteArray("\x00\x04\x12\x34\x00\x01", 6)), damaged},
        {"rle-delta-outside.bmp", RleBitmap(8, 6, 1, 4, QByteArray("\x00\x02\x07\x00\x00\x01", 6)), damaged},
        {"rle-above-the-top.bmp", RleBitmap(8, 6, 1, 4, QByteArray("\x00\x00\x01\x01\x00\x01", 6)), damaged},
    };
    for (const TCase &test : cases) {
        TMemoryStream stream(test.Bytes);
        TRaster raster(QImage(2, 2, QImage::Format_RGB32));
        try {
            raster.LoadFromStream(stream);
            ADD_FAILURE() << test.Name << " opened";
        } catch (const ERasterError &error) {
            EXPECT_EQ(error.Message(), test.Message) << test.Name;
        }
        EXPECT_TRUE(raster.Empty()) << test.Name;
    }
}

// A damaged bitmap's pixels can point past its palette; they show black rather than making
// the drawing of the coarser layers and the copy read outside the colour table.
TEST(ForeignFiles, PixelsPastThePaletteShowBlack)
{
    // A run's count is one byte, so 1020 pixels of index 9 take four runs of 255. The last 180
    // pixels (0xB4) have index 2, which the four-colour palette does hold.
    QByteArray encoded;
    for (int run = 0; run < 4; ++run)
        encoded.append("\xFF\x09", 2);
    encoded.append("\xB4\x02\x00\x01", 4);
    TMemoryStream stream(RleBitmap(8, 4 * 255 + 180, 1, 4, encoded));
    TRaster raster;
    raster.LoadFromStream(stream);
    // Without a second layer there would be no coarser drawing to read the stray indexes, and the
    // test would prove little.
    ASSERT_GT(raster.LayerCount(), 1);
    raster.MaterializeAll();
    const QImage bitmap = raster.CopyToBitmap();
    // The copy keeps the stray index 9 as it is and just its colour reads as black; the last pixel
    // shows that valid entries keep theirs.
    EXPECT_EQ(bitmap.pixelIndex(0, 0), 9);
    EXPECT_EQ(bitmap.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(bitmap.pixel(bitmap.width() - 1, 0), RleBitmapColour(2));
}

TEST(ForeignFiles, SavedPalettesKeepTheirColoursAndTransparency)
{
    // GIF holds one fully transparent entry, PNG any alpha.
    const struct
    {
        const char *Name;
        TRasterFormat Format;
    } cases[] = {
        {"palette-1bit.png", rfGif},
        {"palette-1bit.png", rfPng},
        {"three-colours-transparent.gif", rfGif},
        {"three-colours-transparent.gif", rfPng},
        {"palette-8bit-transparent.png", rfPng},
    };
    const std::vector<TForeignFile> files = ForeignFiles();
    for (const auto &test : cases) {
        // Finds the file by its text, not its pointer. The assertion that follows must come before
        // the iterator is used.
        const auto file = std::find_if(files.begin(), files.end(),
                                       [&](const TForeignFile &candidate) { return qstrcmp(candidate.Name, test.Name) == 0; });
        ASSERT_NE(file, files.end());
        TMemoryStream source(file->Bytes);
        TRaster raster;
        raster.LoadFromStream(source);
        TMemoryStream saved;
        raster.WriteToStream(saved, test.Format, false);
        saved.SetPosition(0);
        TRaster copy;
        copy.LoadFromStream(saved);
        // Both sides are compared as ARGB colours, because the saved file may order or pad its
        // palette differently. The colour under a transparent pixel counts too.
        const QImage before = raster.CopyToBitmap().convertToFormat(QImage::Format_ARGB32);
        const QImage after = copy.CopyToBitmap().convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(after, before) << test.Name << " as " << RasterFormatName(test.Format).toStdString();
    }
}
