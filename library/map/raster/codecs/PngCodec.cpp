#include "library/map/raster/codecs/DecodedImage.h"
#include "library/map/raster/codecs/ImageLimits.h"
#include "library/map/raster/format/PixelTypes.h"

#include <csetjmp>
#include <cstring>
#include <png.h>

namespace {

struct TPngSource
{
    const QByteArray *Bytes;
    qsizetype Position;
};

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

[[noreturn]] void RaiseFormatError()
{
    throw ERasterError(QStringLiteral("Неверный формат растра"));
}

// What the rows are made into and the pixel type they give.
struct TPngTarget
{
    QImage::Format Format;
    std::uint8_t PixelType;
};

TPngTarget PrepareRead(png_structp png, png_infop info)
{
    const int colorType = png_get_color_type(png, info);
    const int depth = png_get_bit_depth(png, info);
    if (depth == 16)
        png_set_strip_16(png);
    if (colorType == PNG_COLOR_TYPE_PALETTE) {
        if (depth == 1)
            return {QImage::Format_Mono, 0};
        png_set_packing(png);
        int count = 0;
        png_colorp entries = nullptr;
        png_get_PLTE(png, info, &entries, &count);
        return {QImage::Format_Indexed8, std::uint8_t(depth <= 4 && count <= 16 ? 1 : 2)};
    }
    if (colorType == PNG_COLOR_TYPE_GRAY) {
        if (depth == 1)
            return {QImage::Format_Mono, 3};
        if (depth < 8)
            png_set_expand_gray_1_2_4_to_8(png);
        return {QImage::Format_Indexed8, 5};
    }
    if (colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    if (colorType & PNG_COLOR_MASK_ALPHA) {
        png_set_bgr(png);
        return {QImage::Format_ARGB32, 11};
    }
    return {QImage::Format_RGB888, 9};
}

void SetPalette(png_structp png, png_infop info, QImage &image, std::uint8_t type)
{
    QList<QRgb> table;
    if (type == 3) {
        table = {0xFF000000, 0xFFFFFFFF};
    } else if (type == 5) {
        for (int i = 0; i < 256; ++i)
            table.append(qRgb(i, i, i));
    } else {
        int count = 0;
        png_colorp entries = nullptr;
        png_get_PLTE(png, info, &entries, &count);
        for (int i = 0; i < count; ++i)
            table.append(qRgb(entries[i].red, entries[i].green, entries[i].blue));
        // Indexes beyond the palette show black.
        const int needed = type == 0 ? 2 : 256;
        while (table.size() < needed)
            table.append(0xFF000000);
    }
    image.setColorTable(table);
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
    TDecodedImage decoded;
    std::vector<png_bytep> rows;
    volatile bool failed = false;
    if (setjmp(png_jmpbuf(png))) {
        failed = true;
    } else {
        png_set_read_fn(png, &source, ReadFromBytes);
        png_set_user_limits(png, MaxRasterSide, MaxRasterSide);
        png_read_info(png, info);
        const TPngTarget target = PrepareRead(png, info);
        png_set_interlace_handling(png);
        png_read_update_info(png, info);
        const png_uint_32 width = png_get_image_width(png, info);
        const png_uint_32 height = png_get_image_height(png, info);
        CheckDecodedSize(width, height, 32);
        decoded.Image = QImage(int(width), int(height), target.Format);
        if (decoded.Image.isNull() || png_get_rowbytes(png, info) > std::size_t(decoded.Image.bytesPerLine()))
            png_error(png, "layout");
        decoded.PixelType = target.PixelType;
        if (target.Format != QImage::Format_RGB888 && target.Format != QImage::Format_ARGB32)
            SetPalette(png, info, decoded.Image, target.PixelType);
        rows.resize(height);
        for (png_uint_32 row = 0; row < height; ++row)
            rows[row] = decoded.Image.scanLine(int(row));
        png_read_image(png, rows.data());
    }
    png_destroy_read_struct(&png, &info, nullptr);
    if (failed)
        RaiseFormatError();
    if (decoded.PixelType <= 2)
        decoded.Palette = PaletteOfImage(decoded.Image);
    return decoded;
}

QByteArray EncodePng(const QImage &source)
{
    QImage image = source;
    int colorType = PNG_COLOR_TYPE_RGB_ALPHA;
    int depth = 8;
    switch (image.format()) {
    case QImage::Format_Mono:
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
                palette.resize(std::min<std::size_t>(std::max<std::size_t>(palette.size(), 1), 256));
                png_set_PLTE(png, info, palette.data(), int(palette.size()));
            }
            png_write_info(png, info);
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
