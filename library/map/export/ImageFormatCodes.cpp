/*
 * Decodes the numeric image format codes into kind, depth and palette, and maps that description
 * to a Qt pixel layout and colour table. ImageFormatOfCode comes first; its result feeds
 * BitmapImageFormat and BitmapColorTable, which must agree: each indexed or mono layout gets a
 * table and each direct-colour one an empty table. BitmapPixelBits goes the other way, from a
 * finished image to its depth.
 */
#include "library/map/export/ImageFormatCodes.h"

#include "library/map/raster/format/PixelTypes.h"
#include "platform/base/Exception.h"

#include <algorithm>
#include <array>

namespace {

// The pixel depth of the bitmap behind each raster code from 11 to 47.
constexpr std::array<std::uint8_t, 37> RasterCodeBits = {
    32, 24, 8, 8, 4, 4, 1,              // 11..17
    32, 24, 8, 8, 8, 8, 4, 4, 4, 4,     // 18..27
    1, 1, 1, 1, 1,                      // 28..32
    8, 8, 24, 8, 32, 32, 24, 16, 15, 15, // 33..42
    8, 8, 4, 4, 1,                      // 43..47
};

// Indexed by code minus 2: code 5 reads entry 3, which is 15 bits.
constexpr std::array<std::uint8_t, 9> BitmapCodeBits = {32, 24, 16, 15, 8, 8, 4, 4, 1}; // 2..10

bool HasCode(std::initializer_list<int> codes, int code)
{
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

TImagePalette PaletteOfCode(int code)
{
    // Each code listed here has 8 bits in the depth tables, and each in the next list has 4. A
    // change to either table must keep them matched.
    if (HasCode({7, 14, 22, 23, 34, 36, 44}, code))
        return TImagePalette::Grey256;
    if (HasCode({9, 16, 26, 27, 46}, code))
        return TImagePalette::Grey16;
    return TImagePalette::None;
}

QVector<QRgb> ToColorTable(const TRasterPalette &palette)
{
    return QVector<QRgb>(palette.Entries.begin(), palette.Entries.end());
}

QVector<QRgb> GreyRamp(int count, int step)
{
    // The last entry must reach white: 255 * 1 for 256 greys, 15 * 17 = 255 for 16.
    QVector<QRgb> table;
    for (int i = 0; i < count; ++i)
        table << qRgb(step * i, step * i, step * i);
    return table;
}

} // namespace

TImageFormat ImageFormatOfCode(std::uint8_t code)
{
    TImageFormat format;
    if (code <= 1) {
        // Metafiles keep Bits at 0 and no palette.
        format.Enhanced = code == 0;
        return format;
    }
    // Must stay ahead of the lookups: code 48 would read entry 37 of a table whose last is 36.
    if (code > 47)
        throw Exception(QStringLiteral("Неверный формат для формирования изображения композиции"));
    format.Kind = code <= 10 ? TImageResultKind::Bitmap : TImageResultKind::Raster;
    format.Bits = code <= 10 ? BitmapCodeBits[code - 2] : RasterCodeBits[code - 11];
    format.Palette = PaletteOfCode(code);
    return format;
}

QImage::Format BitmapImageFormat(const TImageFormat &format)
{
    switch (format.Bits) {
    case 1: return QImage::Format_Mono;
    case 4:
    case 8: return QImage::Format_Indexed8;
    case 15: return QImage::Format_RGB555;
    case 16: return QImage::Format_RGB16;
    case 24: return QImage::Format_BGR888;
    default: return QImage::Format_RGB32;
    }
}

QVector<QRgb> BitmapColorTable(const TImageFormat &format)
{
    // The palette is asked before the depth, because codes 6 and 7 are both 8 bits and differ only
    // in the grey ramp.
    if (format.Palette == TImagePalette::Grey256)
        return GreyRamp(256, 1);
    if (format.Palette == TImagePalette::Grey16)
        return GreyRamp(16, 17);
    switch (format.Bits) {
    case 1: return {qRgb(0, 0, 0), qRgb(255, 255, 255)};
    case 4: return ToColorTable(DefaultPaletteOf(1));
    case 8: return ToColorTable(DefaultPaletteOf(2));
    default: return {};
    }
}

int BitmapPixelBits(const QImage &image)
{
    switch (image.format()) {
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB: return 1;
    // Both 4 and 8 bits are stored as Indexed8, so the table size tells them apart: up to 16
    // colours count as 4 bits.
    case QImage::Format_Indexed8: return image.colorCount() <= 16 ? 4 : 8;
    case QImage::Format_RGB555: return 15;
    case QImage::Format_RGB16: return 16;
    case QImage::Format_BGR888:
    case QImage::Format_RGB888: return 24;
    default: return 32;
    }
}
