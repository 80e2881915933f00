/*
 * Decodes TIFF bytes by reading the stored samples directly where the colour model allows it, and
 * through libtiff's RGBA conversion otherwise. DecodeTiff reads the layout, picks a model, finds
 * the alpha and checks that the sample format is supported. One of three builders then turns the
 * packed samples into an indexed, grey or colour image, which is finally flipped to top-left
 * order. Converted images skip the sample reading and the flip. Unusable input ends in an
 * exception, not a partial result.
 */
#include "library/map/raster/codecs/DecodeErrors.h"
#include "library/map/raster/codecs/DecodedImage.h"
#include "library/map/raster/codecs/ImageLimits.h"
#include "library/map/raster/codecs/SampleConversions.h"
#include "library/map/raster/codecs/TiffMemory.h"
#include "library/map/raster/codecs/TiffSamples.h"

#include <algorithm>

namespace {

// The colour models whose samples are read as stored; any other goes through libtiff's RGBA
// conversion.
enum class TTiffModel { Palette, Grey, Rgb, Cmyk, Converted };

// Separated inks are read directly only when the ink set is CMYK, because ColourImage takes the
// fourth ink as black.
TTiffModel ModelOf(const TTiffLayout &layout)
{
    switch (layout.Photometric) {
    case PHOTOMETRIC_PALETTE:
        return TTiffModel::Palette;
    case PHOTOMETRIC_MINISBLACK:
    case PHOTOMETRIC_MINISWHITE:
        return TTiffModel::Grey;
    case PHOTOMETRIC_RGB:
        return TTiffModel::Rgb;
    case PHOTOMETRIC_SEPARATED:
        return layout.InkSet == INKSET_CMYK ? TTiffModel::Cmyk : TTiffModel::Converted;
    default:
        return TTiffModel::Converted;
    }
}

// Converted also gives 1; for that model the number serves only AlphaOf's test for further
// samples.
int ColourSamplesOf(TTiffModel model)
{
    return model == TTiffModel::Rgb ? 3 : model == TTiffModel::Cmyk ? 4 : 1;
}

// Whether the sample after the colour samples is an alpha, and whether it is premultiplied.
// A file without the ExtraSamples tag has alpha only as libtiff reads it: RGB with a fourth
// sample, premultiplied.
struct TTiffAlpha
{
    bool Present = false;
    // Can be true while Present is false, as for untagged RGB with five samples; ColourImage then
    // divides by full alpha, which changes nothing.
    bool Premultiplied = false;
};

TTiffAlpha AlphaOf(const TTiffLayout &layout, int colourSamples)
{
    // No sample beyond the colours means no alpha, whatever the tags say.
    if (layout.Samples <= colourSamples)
        return {};
    if (!layout.ExtraTagged)
        return {layout.Photometric == PHOTOMETRIC_RGB && layout.Samples == 4, true};
    // Only the first extra sample is considered; one of any other kind is skipped as data, and the
    // image is treated as opaque.
    return {layout.FirstExtra == EXTRASAMPLE_ASSOCALPHA || layout.FirstExtra == EXTRASAMPLE_UNASSALPHA,
            layout.FirstExtra == EXTRASAMPLE_ASSOCALPHA};
}

// The colour map (2^bits entries of 16 bits, or of 8 bits where every entry is below 256, as
// old writers stored them).
std::vector<std::uint32_t> ColourMapOf(TIFF *tiff, int bits)
{
    std::uint16_t *red = nullptr, *green = nullptr, *blue = nullptr;
    // A palette image without its map cannot be coloured, so this is a format error, with no
    // fallback to grey.
    if (!TIFFGetField(tiff, TIFFTAG_COLORMAP, &red, &green, &blue) || !red || !green || !blue)
        RaiseFormatError();
    const int count = 1 << bits;
    // The three channels are judged together: a single entry of 256 or more makes the whole map
    // 16-bit.
    const bool eightBit = std::all_of(red, red + count, [](std::uint16_t v) { return v < 256; })
        && std::all_of(green, green + count, [](std::uint16_t v) { return v < 256; })
        && std::all_of(blue, blue + count, [](std::uint16_t v) { return v < 256; });
    const auto channel = [&](std::uint16_t value) { return eightBit ? value : EightBitSample(value); };
    std::vector<std::uint32_t> entries;
    for (int i = 0; i < count; ++i)
        entries.push_back(qRgb(channel(red[i]), channel(green[i]), channel(blue[i])));
    return entries;
}

// QImage reports a failed allocation as a null image; raising here lets the builders use scan
// lines without a check.
QImage NewImage(const TTiffLayout &layout, QImage::Format format)
{
    QImage image(int(layout.Width), int(layout.Height), format);
    if (image.isNull())
        RaiseFormatError();
    return image;
}

// Bits are rounded up to whole bytes: 5 pixels of one 4-bit sample take 20 bits, so 3 bytes. The
// builders step through the buffer by this stride, so ReadTiffSamples must pack its rows the same
// way.
std::size_t RowBytesOf(const TTiffLayout &layout)
{
    return (std::size_t(layout.Width) * layout.Samples * layout.Bits + 7) / 8;
}

TDecodedImage PaletteImage(TIFF *tiff, const TTiffLayout &layout, const std::vector<std::uint8_t> &samples)
{
    QImage indexes = NewImage(layout, QImage::Format_Indexed8);
    for (std::uint32_t y = 0; y < layout.Height; ++y) {
        const std::uint8_t *row = samples.data() + RowBytesOf(layout) * y;
        std::uint8_t *to = indexes.scanLine(int(y));
        // The position counts samples, not bytes, so multiplying by Samples passes over any extra
        // samples and reads just the index.
        for (std::uint32_t x = 0; x < layout.Width; ++x)
            to[x] = std::uint8_t(TiffSampleAt(row, std::size_t(x) * layout.Samples, layout.Bits));
    }
    return IndexedImage(indexes, ColourMapOf(tiff, layout.Bits), layout.Bits);
}

// Grey without alpha: bilevel stays two indexes, deeper samples become the 256 greys.
TDecodedImage GreyImage(const TTiffLayout &layout, const std::vector<std::uint8_t> &samples)
{
    // SamplesHaveAType has limited Bits to 16 by now, so the shift cannot overflow; 4 bits give
    // 15.
    const std::uint32_t maximum = (1u << layout.Bits) - 1;
    const bool whiteIsZero = layout.Photometric == PHOTOMETRIC_MINISWHITE;
    QImage image = NewImage(layout, QImage::Format_Indexed8);
    for (std::uint32_t y = 0; y < layout.Height; ++y) {
        const std::uint8_t *row = samples.data() + RowBytesOf(layout) * y;
        std::uint8_t *to = image.scanLine(int(y));
        for (std::uint32_t x = 0; x < layout.Width; ++x) {
            std::uint32_t value = TiffSampleAt(row, std::size_t(x) * layout.Samples, layout.Bits);
            if (whiteIsZero)
                value = maximum - value;
            // One bit stays an index. Depths of 2, 4 and 8 scale exactly, as 255 is divisible by
            // 3, 15 and 255: a 2-bit 2 becomes 170, and so does a 4-bit 10.
            to[x] = std::uint8_t(layout.Bits == 1 ? value : layout.Bits == 16 ? EightBitSample(value) : value * 255 / maximum);
        }
    }
    if (layout.Bits == 1)
        return IndexedImage(image, {0xFF000000, 0xFFFFFFFF}, 1);
    TDecodedImage decoded;
    // The grey table gives index n the colour (n, n, n), so the scaled values can serve as
    // indexes.
    image.setColorTable(GreyTable());
    decoded.Image = image;
    decoded.PixelType = 5;
    return decoded;
}

// Grey with alpha, RGB and CMYK, with or without alpha: 8-bit RGB or ARGB. Premultiplied
// samples are divided back before they are scaled; CMYK becomes RGB from 8-bit inks.
TDecodedImage ColourImage(const TTiffLayout &layout, TTiffModel model, TTiffAlpha alpha,
                          const std::vector<std::uint8_t> &samples)
{
    const int colourSamples = ColourSamplesOf(model);
    const std::uint32_t maximum = (1u << layout.Bits) - 1;
    const bool whiteIsZero = layout.Photometric == PHOTOMETRIC_MINISWHITE;
    // Bits is 8 or 16 here, because DecodeTiff holds grey with alpha to the RGB rule; 8-bit values
    // therefore pass unchanged.
    const auto eightBit = [&](std::uint32_t value) {
        return std::uint32_t(layout.Bits == 16 ? EightBitSample(value) : value);
    };
    TDecodedImage decoded;
    decoded.PixelType = alpha.Present ? 11 : 9;
    QImage image = NewImage(layout, alpha.Present ? QImage::Format_ARGB32 : QImage::Format_RGB888);
    for (std::uint32_t y = 0; y < layout.Height; ++y) {
        const std::uint8_t *row = samples.data() + RowBytesOf(layout) * y;
        std::uint8_t *to = image.scanLine(int(y));
        for (std::uint32_t x = 0; x < layout.Width; ++x) {
            const std::size_t first = std::size_t(x) * layout.Samples;
            // Alpha sits right after the colour samples. Without one, full scale stands in and the
            // pixel counts as opaque.
            const std::uint32_t a = alpha.Present ? TiffSampleAt(row, first + colourSamples, layout.Bits) : maximum;
            std::uint32_t s[4] = {};
            for (int c = 0; c < colourSamples; ++c) {
                s[c] = TiffSampleAt(row, first + c, layout.Bits);
                if (whiteIsZero)
                    s[c] = maximum - s[c];
                // Dividing at the file's own depth, before the reduction to 8 bits, avoids
                // rounding twice at low alpha. In 8 bits, colour 64 under alpha 128 gives (64 *
                // 255 + 64) / 128 = 128.
                if (alpha.Premultiplied)
                    s[c] = StraightSample(s[c], a, maximum);
                s[c] = eightBit(s[c]);
            }
            // Right as it stands for RGB; grey copies its one sample to the other channels, and
            // CMYK combines each ink with black. No ink with black 128 gives (255 * 127 + 127) /
            // 255 = 127.
            std::uint32_t rgb[3] = {s[0], s[1], s[2]};
            if (model == TTiffModel::Grey)
                rgb[1] = rgb[2] = s[0];
            else if (model == TTiffModel::Cmyk)
                for (int c = 0; c < 3; ++c)
                    rgb[c] = ChannelOfInk(s[c], s[3]);
            // ARGB32 pixels are written as whole QRgb values, RGB888 as three separate bytes in R,
            // G, B order.
            if (alpha.Present)
                reinterpret_cast<QRgb *>(to)[x] = qRgba(int(rgb[0]), int(rgb[1]), int(rgb[2]), int(eightBit(a)));
            else
                for (int c = 0; c < 3; ++c)
                    to[3 * x + c] = std::uint8_t(rgb[c]);
        }
    }
    decoded.Image = image;
    return decoded;
}

// Colour models read through libtiff's RGBA interface (YCbCr, CIE L*a*b*, other ink sets...).
// Its alpha comes premultiplied and is divided back. Oriented to the top left already.
TDecodedImage ConvertedImage(TIFF *tiff, const TTiffLayout &layout, TTiffAlpha alpha)
{
    // libtiff writes its reason here and expects room for 1024 characters; the text is not passed
    // on.
    char message[1024] = {};
    if (!TIFFRGBAImageOK(tiff, message))
        RaiseConversionFailure();
    QImage rgba = NewImage(layout, QImage::Format_RGBA8888);
    // libtiff fills one unbroken block of width times height 32-bit values, which fits because
    // QImage adds no padding to 32-bit rows.
    if (!TIFFReadRGBAImageOriented(tiff, layout.Width, layout.Height, reinterpret_cast<std::uint32_t *>(rgba.bits()),
                                   ORIENTATION_TOPLEFT, 0))
        RaiseFormatError();
    TDecodedImage decoded;
    decoded.PixelType = alpha.Present ? 11 : 9;
    // Without a declared alpha the fourth channel is dropped, not interpreted.
    if (!alpha.Present) {
        decoded.Image = rgba.convertToFormat(QImage::Format_RGB888);
        return decoded;
    }
    decoded.Image = NewImage(layout, QImage::Format_ARGB32);
    for (int y = 0; y < rgba.height(); ++y) {
        const std::uint8_t *from = rgba.constScanLine(y);
        auto *to = reinterpret_cast<QRgb *>(decoded.Image.scanLine(y));
        for (int x = 0; x < rgba.width(); ++x, from += 4) {
            const std::uint32_t a = from[3];
            to[x] = qRgba(int(StraightSample(from[0], a, 255)), int(StraightSample(from[1], a, 255)),
                          int(StraightSample(from[2], a, 255)), int(a));
        }
    }
    return decoded;
}

// Flips rows and columns into top-left order, as libtiff's RGBA interface does (the
// transposing orientations flip as their untransposed counterparts).
QImage TopLeftOriented(const QImage &image, std::uint16_t orientation)
{
    // Columns flip when the file's first column is on the right, rows when its first row is at the
    // bottom. Bottom-right flips both, a half turn. Width and height never swap.
    const bool horizontally = orientation == ORIENTATION_TOPRIGHT || orientation == ORIENTATION_RIGHTTOP
        || orientation == ORIENTATION_BOTRIGHT || orientation == ORIENTATION_RIGHTBOT;
    const bool vertically = orientation == ORIENTATION_BOTRIGHT || orientation == ORIENTATION_RIGHTBOT
        || orientation == ORIENTATION_BOTLEFT || orientation == ORIENTATION_LEFTBOT;
    return horizontally || vertically ? image.mirrored(horizontally, vertically) : image;
}

// Samples must be unsigned integers or untyped; signed and floating-point data are refused.
// Bilevel, 2-bit and 4-bit depths are accepted for palette and grey only.
bool SamplesHaveAType(const TTiffLayout &layout, TTiffModel model)
{
    if (layout.SampleFormat != SAMPLEFORMAT_UINT && layout.SampleFormat != SAMPLEFORMAT_VOID)
        return false;
    switch (model) {
    case TTiffModel::Palette:
        return layout.Bits == 1 || layout.Bits == 2 || layout.Bits == 4 || layout.Bits == 8;
    case TTiffModel::Grey:
        return layout.Bits == 1 || layout.Bits == 2 || layout.Bits == 4 || layout.Bits == 8 || layout.Bits == 16;
    default:
        return layout.Bits == 8 || layout.Bits == 16;
    }
}

} // namespace

TDecodedImage DecodeTiff(const QByteArray &bytes)
{
    // Declared before the closer so that it is destroyed after it; libtiff may still use the
    // buffer while closing.
    TTiffMemory memory{bytes, 0};
    TTiffCloser tiff{OpenTiffMemory(memory, "rm")};
    if (!tiff.Tiff)
        RaiseFormatError();
    const TTiffLayout layout = ReadTiffLayout(tiff.Tiff);
    // Checked before any image or sample buffer is sized from these numbers, which come straight
    // from the file.
    CheckDecodedSize(layout.Width, layout.Height, 32);
    const TTiffModel model = ModelOf(layout);
    const int colourSamples = ColourSamplesOf(model);
    const TTiffAlpha alpha = AlphaOf(layout, colourSamples);
    // Returns early because libtiff does its own sample unpacking and orientation for these
    // models; flipping again would undo the latter.
    if (model == TTiffModel::Converted) {
        if (layout.SampleFormat != SAMPLEFORMAT_UINT && layout.SampleFormat != SAMPLEFORMAT_VOID)
            RaiseUnsupportedSamples();
        return ConvertedImage(tiff.Tiff, layout, alpha);
    }
    // Grey with alpha is built by ColourImage, which does not scale depths below 8, so it is
    // tested as RGB: 4-bit grey passes alone but is refused with alpha.
    if (!SamplesHaveAType(layout, model == TTiffModel::Grey && alpha.Present ? TTiffModel::Rgb : model))
        RaiseUnsupportedSamples();
    // With too few samples per pixel, the builders would take colours from the next pixel and run
    // past the end of the last row.
    if (layout.Samples < colourSamples)
        RaiseFormatError();
    const std::vector<std::uint8_t> samples = ReadTiffSamples(tiff.Tiff, layout);
    TDecodedImage decoded = model == TTiffModel::Palette                   ? PaletteImage(tiff.Tiff, layout, samples)
        : model == TTiffModel::Grey && !alpha.Present                       ? GreyImage(layout, samples)
                                                                            : ColourImage(layout, model, alpha, samples);
    // The builders keep the file's row and column order, so the orientation is applied once here
    // for all three.
    decoded.Image = TopLeftOriented(decoded.Image, layout.Orientation);
    return decoded;
}
