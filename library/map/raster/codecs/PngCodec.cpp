/*
 * Converts between PNG bytes and images through libpng, whose errors leave by a long jump and
 * become exceptions once its structures are destroyed. DecodePng has PrepareRead choose libpng's
 * transformations and describe the resulting rows, reads the whole picture into one buffer, and
 * passes both to ImageOfRows, which narrows 16-bit samples and settles the pixel type. The
 * description and the rows must agree, so the row size is checked before reading. EncodePng writes
 * bilevel and indexed images with their palette and everything else as 8-bit RGB or RGBA.
 */
#include "library/map/raster/codecs/DecodedImage.h"
#include "library/map/raster/codecs/DecodeErrors.h"
#include "library/map/raster/codecs/ImageLimits.h"
#include "library/map/raster/codecs/SampleConversions.h"

#include <csetjmp>
#include <cstring>
#include <png.h>

namespace {

struct TPngSource
{
    const QByteArray *Bytes;
    qsizetype Position;
};

// libpng expects exactly count bytes or an error, so a source that runs short leaves through
// png_error, which does not return.
void ReadFromBytes(png_structp png, png_bytep target, png_size_t count)
{
    auto *source = static_cast<TPngSource *>(png_get_io_ptr(png));
    if (std::size_t(source->Bytes->size() - source->Position) < count)
        png_error(png, "cut short");
    std::memcpy(target, source->Bytes->constData() + source->Position, count);
    source->Position += qsizetype(count);
}

void WriteToBytes(png_structp png, png_bytep data, png_size_t count)
{
    static_cast<QByteArray *>(png_get_io_ptr(png))->append(reinterpret_cast<const char *>(data), qsizetype(count));
}

void FlushNothing(png_structp) {}

void SilentWarning(png_structp, png_const_charp) {}

[[noreturn]] void SilentError(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

// The palette of a palette image: the colours of PLTE with the alphas of tRNS.
std::vector<std::uint32_t> PaletteEntries(png_structp png, png_infop info)
{
    int count = 0;
    png_colorp colours = nullptr;
    png_get_PLTE(png, info, &colours, &count);
    png_bytep alphas = nullptr;
    int alphaCount = 0;
    png_color_16p transparentColour = nullptr;
    // tRNS may list fewer alphas than there are colours; entries past its end are opaque. With 4
    // colours and the alphas 0 and 128, the last two get 255.
    if (png_get_valid(png, info, PNG_INFO_tRNS))
        png_get_tRNS(png, info, &alphas, &alphaCount, &transparentColour);
    std::vector<std::uint32_t> entries;
    for (int i = 0; i < count; ++i)
        entries.push_back(qRgba(colours[i].red, colours[i].green, colours[i].blue,
                                alphas && i < alphaCount ? alphas[i] : 255));
    return entries;
}

// What the rows hold once libpng's transformations are set.
enum class TPngRows { Indexes, Grey, Colour };

struct TPngLayout
{
    TPngRows Rows;
    int Channels;
    bool Sixteen; // samples of 16 bits, most significant byte first
    int IndexBits;
    std::vector<std::uint32_t> Entries;
};

// Palettes and bilevel grey stay indexes; grey stays one channel; everything else, grey with a
// transparent colour too, becomes RGB or RGBA (the transparent colour an alpha of 0).
TPngLayout PrepareRead(png_structp png, png_infop info)
{
    const int colorType = png_get_color_type(png, info);
    const int depth = png_get_bit_depth(png, info);
    const bool transparentColour = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (colorType == PNG_COLOR_TYPE_PALETTE) {
        // Unpacks indexes of 1, 2 and 4 bits to a byte each; depth keeps the width they had in the
        // file, by which IndexedImage picks the type.
        png_set_packing(png);
        return {TPngRows::Indexes, 1, false, depth, PaletteEntries(png, info)};
    }
    if (colorType == PNG_COLOR_TYPE_GRAY && !transparentColour) {
        // Bilevel samples serve as indexes into a palette of two: 0 is black and 1 is white.
        if (depth == 1) {
            png_set_packing(png);
            return {TPngRows::Indexes, 1, false, 1, {0xFF000000, 0xFFFFFFFF}};
        }
        // Scales the value as well as its width: a 2-bit sample of 1 becomes 85 and 3 becomes 255.
        if (depth < 8)
            png_set_expand_gray_1_2_4_to_8(png);
        return {TPngRows::Grey, 1, depth == 16, 8, {}};
    }
    // Widens samples under 8 bits and turns a tRNS colour into an alpha channel, which is why
    // alpha below also counts transparentColour.
    png_set_expand(png);
    if (!(colorType & PNG_COLOR_MASK_COLOR))
        png_set_gray_to_rgb(png);
    const bool alpha = (colorType & PNG_COLOR_MASK_ALPHA) || transparentColour;
    return {TPngRows::Colour, alpha ? 4 : 3, depth == 16, 8, {}};
}

// The rows as read, in the pixel type they make.
TDecodedImage ImageOfRows(const TPngLayout &layout, const std::vector<png_byte> &rows, int width, int height)
{
    const std::size_t rowBytes = std::size_t(width) * layout.Channels * (layout.Sixteen ? 2 : 1);
    const auto sample = [&](const png_byte *row, int index) -> std::uint8_t {
        return layout.Sixteen ? EightBitSample(std::uint32_t(row[2 * index] << 8 | row[2 * index + 1])) : row[index];
    };
    TDecodedImage decoded;
    const QImage::Format format = layout.Rows == TPngRows::Colour
        ? (layout.Channels == 4 ? QImage::Format_ARGB32 : QImage::Format_RGB888)
        : QImage::Format_Indexed8;
    QImage image(width, height, format);
    if (image.isNull())
        RaiseFormatError();
    for (int y = 0; y < height; ++y) {
        // The rows lie close together while QImage pads each of its lines to a multiple of 4
        // bytes, so the copy goes row by row: 5 RGB pixels take 15 bytes here and 16 in the image.
        const png_byte *row = rows.data() + rowBytes * std::size_t(y);
        std::uint8_t *to = image.scanLine(y);
        if (layout.Rows != TPngRows::Colour || layout.Channels == 3) {
            // Indexes, greys and RGB lie in the image as libpng gives them, once 8 bits wide.
            if (!layout.Sixteen)
                std::memcpy(to, row, rowBytes);
            else
                for (std::size_t i = 0; i < rowBytes / 2; ++i)
                    to[i] = sample(row, int(i));
        } else {
            // Format_ARGB32 stores each pixel as a 32-bit 0xAARRGGBB number, not as bytes in R, G,
            // B, A order, so the four samples are assembled.
            auto *pixels = reinterpret_cast<QRgb *>(to);
            for (int x = 0; x < width; ++x)
                pixels[x] = qRgba(sample(row, 4 * x), sample(row, 4 * x + 1), sample(row, 4 * x + 2),
                                  sample(row, 4 * x + 3));
        }
    }
    switch (layout.Rows) {
    case TPngRows::Indexes:
        return IndexedImage(image, layout.Entries, layout.IndexBits);
    case TPngRows::Grey:
        image.setColorTable(GreyTable());
        decoded.PixelType = 5;
        break;
    case TPngRows::Colour:
        decoded.PixelType = layout.Channels == 4 ? 11 : 9;
        break;
    }
    decoded.Image = image;
    return decoded;
}

} // namespace

TDecodedImage DecodePng(const QByteArray &bytes)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, SilentError, SilentWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        RaiseFormatError();
    }
    TPngSource source{&bytes, 0};
    TPngLayout layout;
    std::vector<png_byte> rows;
    std::vector<png_bytep> rowPointers;
    // Volatile, so that values set before a jump can still be read after it; width stays 0 until
    // the header has been read.
    volatile png_uint_32 width = 0, height = 0;
    volatile int bitsPerPixel = 32;
    volatile bool failed = false;
    if (setjmp(png_jmpbuf(png))) {
        failed = true;
    } else {
        png_set_read_fn(png, &source, ReadFromBytes);
        png_set_user_limits(png, MaxRasterSide, MaxRasterSide);
        png_read_info(png, info);
        layout = PrepareRead(png, info);
        // Has to come before png_read_update_info. Interlaced passes return to the same rows,
        // hence the buffer for the whole picture.
        png_set_interlace_handling(png);
        png_read_update_info(png, info);
        width = png_get_image_width(png, info);
        height = png_get_image_height(png, info);
        // Counts four channels whatever the layout has. At 32 bits, 16384 by 16384 pixels is
        // exactly the limit of 1 GiB and passes; with 16-bit samples it takes twice that and is
        // refused.
        bitsPerPixel = 32 * (layout.Sixteen ? 2 : 1);
        // Only asks, rather than calling CheckDecodedSize here, because an exception would skip
        // the destroy call below; the failed branch repeats the check in order to throw.
        if (!DecodedSizeAllowed(width, height, bitsPerPixel))
            png_error(png, "size");
        const std::size_t rowBytes = png_get_rowbytes(png, info);
        if (png_get_channels(png, info) != layout.Channels
            || rowBytes != std::size_t(width) * layout.Channels * (layout.Sixteen ? 2 : 1))
            png_error(png, "layout");
        rows.resize(rowBytes * height);
        rowPointers.resize(height);
        for (png_uint_32 row = 0; row < height; ++row)
            rowPointers[row] = rows.data() + rowBytes * row;
        png_read_image(png, rowPointers.data());
    }
    png_destroy_read_struct(&png, &info, nullptr);
    if (failed) {
        // A header that was read and claims too much is refused as too large, not as damaged.
        if (width > 0)
            CheckDecodedSize(width, height, bitsPerPixel);
        RaiseFormatError();
    }
    return ImageOfRows(layout, rows, int(width), int(height));
}

QByteArray EncodePng(const QImage &source)
{
    QImage image = source;
    int colorType = PNG_COLOR_TYPE_RGB_ALPHA;
    int depth = 8;
    switch (image.format()) {
    case QImage::Format_Mono:
        // Format_Mono packs eight pixels a byte from the highest bit down, as PNG does at depth 1,
        // so its rows go out unchanged.
        colorType = PNG_COLOR_TYPE_PALETTE;
        depth = 1;
        break;
    case QImage::Format_Indexed8:
        colorType = PNG_COLOR_TYPE_PALETTE;
        break;
    case QImage::Format_ARGB32:
        break;
    default:
        image = image.hasAlphaChannel() ? image.convertToFormat(QImage::Format_ARGB32)
                                        : image.convertToFormat(QImage::Format_RGB888);
        colorType = image.hasAlphaChannel() ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB;
    }
    QByteArray bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, SilentError, SilentWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    volatile bool failed = !info;
    std::vector<png_color> palette;
    std::vector<png_byte> alphas;
    if (!failed) {
        if (setjmp(png_jmpbuf(png))) {
            failed = true;
        } else {
            png_set_write_fn(png, &bytes, WriteToBytes, FlushNothing);
            // Cells are written often and read more often: fast deflate, one filter.
            png_set_compression_level(png, 1);
            png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
            png_set_IHDR(png, info, png_uint_32(image.width()), png_uint_32(image.height()), depth, colorType,
                         PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
            if (colorType == PNG_COLOR_TYPE_PALETTE) {
                for (QRgb entry : image.colorTable())
                    palette.push_back({png_byte(qRed(entry)), png_byte(qGreen(entry)), png_byte(qBlue(entry))});
                // PLTE needs at least one entry and holds at most 256; an empty colour table gets
                // a single black one.
                palette.resize(std::min<std::size_t>(std::max<std::size_t>(palette.size(), 1), 256));
                png_set_PLTE(png, info, palette.data(), int(palette.size()));
                // Transparent entries keep their alpha; tRNS stops after the last one.
                for (QRgb entry : image.colorTable().mid(0, qsizetype(palette.size())))
                    alphas.push_back(png_byte(qAlpha(entry)));
                // Readers take entries past the end of tRNS as opaque, so the alphas 255, 0, 255,
                // 255 are stored as 255, 0, and a fully opaque palette gets no tRNS at all.
                while (!alphas.empty() && alphas.back() == 255)
                    alphas.pop_back();
                if (!alphas.empty())
                    png_set_tRNS(png, info, alphas.data(), int(alphas.size()), nullptr);
            }
            png_write_info(png, info);
            // A little-endian machine holds ARGB32 pixels as B, G, R, A bytes, which libpng has to
            // swap; RGB888 already lies in R, G, B order.
            if (colorType == PNG_COLOR_TYPE_RGB_ALPHA)
                png_set_bgr(png);
            for (int row = 0; row < image.height(); ++row)
                png_write_row(png, image.constScanLine(row));
            png_write_end(png, info);
        }
    }
    png_destroy_write_struct(&png, &info);
    if (failed)
        throw ERasterError(QStringLiteral("Ошибка сохранения растра"));
    return bytes;
}
