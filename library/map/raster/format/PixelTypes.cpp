/*
 * Answers questions about a pixel type from its number: names, palettes, row sizes, cell encoding
 * and the matching QImage format. The numbers are positions in one table, and the switches further
 * down use the same numbers, so the two must change together. Functions that go through InfoOf
 * throw ERasterError for an unknown number, while the others return a fallback.
 */
#include "library/map/raster/format/PixelTypes.h"

#include "library/map/raster/RasterError.h"

#include <array>

namespace {

struct TPixelTypeInfo
{
    const char *Text;
    // Zero for types whose pixels are not palette indexes.
    int PaletteSize;
    // The width step at which rows fill whole 32-bit words: 32 × 1, 8 × 4, 4 × 8 and 2 × 16 bits
    // make one word, and 4 × 24 makes three.
    int WidthMultiple;
    // Storage size, so the 15-bit type counts as 16.
    int BitsPerPixel;
    // A position in the same table. Following it ends at 5, 7 or 11, which name themselves: 3
    // leads to 4, then 5.
    std::uint8_t Coarser; // 255: none
};

// The position of a row is its type number, so rows cannot be reordered.
const std::array<TPixelTypeInfo, 17> PixelTypeInfos = {{
    {"1 бит (палитра из 2 цветов)", 2, 32, 1, 1},
    {"4 бита (палитра из 16 цветов)", 16, 8, 4, 7},
    {"8 бит (палитра из 256 цветов)", 256, 4, 8, 7},
    {"1 бит (черный и белый цвета)", 2, 32, 1, 4},
    {"4 бита (16 оттенков серого)", 16, 8, 4, 5},
    {"8 бит (256 оттенков серого)", 256, 4, 8, 5},
    {"16 бит (32 тыс. цветов и бит прозрачности)", 0, 2, 16, 11},
    {"15 бит (32 тыс. цветов)", 0, 2, 16, 7},
    {"16 бит (65 тыс. цветов)", 0, 2, 16, 7},
    {"24 бита (16 млн. цветов)", 0, 4, 24, 7},
    {"32 бита (16 млн. цветов)", 0, 1, 32, 7},
    {"32 бита (16 млн. цветов и альфа-канал)", 0, 1, 32, 11},
    {"8 бит (целочисленные данные)", 0, 4, 8, 255},
    {"16 бит (целочисленные данные)", 0, 2, 16, 255},
    {"32 бита (целочисленные данные)", 0, 1, 32, 255},
    {"32 бита (вещественные данные)", 0, 1, 32, 255},
    {"64 бита (вещественные данные)", 0, 1, 64, 255},
}};

const TPixelTypeInfo &InfoOf(std::uint8_t type)
{
    if (type > MaxPixelType)
        throw ERasterError(QStringLiteral("Неверный формат данных"));
    return PixelTypeInfos[type];
}

const std::array<std::uint32_t, 16> SixteenColours = {
    0xFF000000, 0xFF000080, 0xFF008000, 0xFF008080, 0xFF800000, 0xFF800080, 0xFF808000, 0xFF808080,
    0xFF404040, 0xFF0000FF, 0xFF00FF00, 0xFF00FFFF, 0xFFFF0000, 0xFFFF00FF, 0xFFFFFF00, 0xFFFFFFFF};

const std::array<std::uint32_t, 10> LowStaticColours = {0xFF000000, 0xFF000080, 0xFF008000, 0xFF008080,
                                                        0xFF800000, 0xFF800080, 0xFF808000, 0xFF808080,
                                                        0xFFC0DCC0, 0xFFF0CAA6};
const std::array<std::uint32_t, 10> HighStaticColours = {0xFFF0FBFF, 0xFFA4A0A0, 0xFF808080, 0xFF0000FF,
                                                         0xFF00FF00, 0xFF00FFFF, 0xFFFF0000, 0xFFFF00FF,
                                                         0xFFFFFF00, 0xFFFFFFFF};

// One step raises all three channels equally, from opaque black: 15 × 0x111111 and 255 × 0x010101
// both reach white.
std::vector<std::uint32_t> GreyRamp(int count, std::uint32_t step)
{
    std::vector<std::uint32_t> entries(count);
    for (int i = 0; i < count; ++i)
        entries[i] = 0xFF000000u + step * std::uint32_t(i);
    return entries;
}

// The twenty static colours around 236 colours of a cube: red fastest, then green, then
// blue; the cube's black and white are left out, as the static colours hold them.
std::vector<std::uint32_t> TwoHundredFiftySixColours()
{
    // The cube has 4 × 9 × 7 = 252 colours, 250 without black and white. The limit of 246 entries,
    // 10 static and 236 from the cube, drops the last 14, all with blue at 0xFF. The ten high
    // static colours then make 256.
    static const std::uint8_t reds[] = {0x00, 0x55, 0xAA, 0xFF};
    static const std::uint8_t greens[] = {0x00, 0x1F, 0x3F, 0x5F, 0x7F, 0x9F, 0xBF, 0xDF, 0xFF};
    static const std::uint8_t blues[] = {0x00, 0x2A, 0x55, 0x7F, 0xAA, 0xD4, 0xFF};
    std::vector<std::uint32_t> entries(LowStaticColours.begin(), LowStaticColours.end());
    for (std::uint8_t blue : blues)
        for (std::uint8_t green : greens)
            for (std::uint8_t red : reds) {
                const std::uint32_t colour = 0xFF000000u | (red << 16) | (green << 8) | blue;
                if (colour != 0xFF000000u && colour != 0xFFFFFFFFu && entries.size() < 246)
                    entries.push_back(colour);
            }
    entries.insert(entries.end(), HighStaticColours.begin(), HighStaticColours.end());
    return entries;
}

} // namespace

QString PixelTypeText(std::uint8_t type)
{
    if (type > MaxPixelType)
        return QStringLiteral("(неизвестно)");
    return QString::fromUtf8(PixelTypeInfos[type].Text);
}

QString CellEncodingText(std::uint8_t encoding)
{
    // The position is the encoding number that EncodingFor returns.
    static const char *const texts[] = {"Без сжатия", "TIFF (CCITT4)",    "TIFF (LZW)", "GIF",
                                        "Jpeg (Grayscale)", "Jpeg (TrueColor)", "PNG",        "Zlib"};
    if (encoding >= std::size(texts))
        return QStringLiteral("(неизвестно)");
    return QString::fromUtf8(texts[encoding]);
}

int PaletteSizeOf(std::uint8_t type)
{
    return type > MaxPixelType ? 0 : PixelTypeInfos[type].PaletteSize;
}

TRasterPalette DefaultPaletteOf(std::uint8_t type)
{
    // The number of entries agrees with PaletteSize in the table: 2, 16 or 256. Types without a
    // palette get an empty one.
    switch (type) {
    case 0:
    case 3:
        return {PaletteGreyScale, {0xFF000000, 0xFFFFFFFF}};
    case 1:
        return {0, std::vector<std::uint32_t>(SixteenColours.begin(), SixteenColours.end())};
    case 2:
        return {0, TwoHundredFiftySixColours()};
    case 4:
        return {PaletteGreyScale, GreyRamp(16, 0x111111)};
    case 5:
        return {PaletteGreyScale | PaletteHalftone, GreyRamp(256, 0x010101)};
    default:
        return {};
    }
}

bool IsGreyPalette(const TRasterPalette &palette)
{
    // Judged by the entries alone, not by the palette's flags. The match is exact, alpha and order
    // included, so a ramp from white to black is not grey here.
    const auto &entries = palette.Entries;
    switch (entries.size()) {
    case 2:
        return entries[0] == 0xFF000000 && entries[1] == 0xFFFFFFFF;
    case 16:
        return entries == GreyRamp(16, 0x111111);
    case 256:
        return entries == GreyRamp(256, 0x010101);
    default:
        return false;
    }
}

int CellWidthMultipleOf(std::uint8_t type)
{
    return InfoOf(type).WidthMultiple;
}

std::int64_t RowBytesOf(std::uint8_t type, std::int64_t width)
{
    // Rounds up to whole bytes but not to WidthMultiple: 10 pixels of 1 bit take 2 bytes.
    return (width * InfoOf(type).BitsPerPixel + 7) / 8;
}

std::uint8_t CoarserPixelTypeOf(std::uint8_t type)
{
    const std::uint8_t coarser = InfoOf(type).Coarser;
    // Types 12 to 16 carry 255 and have no coarser type, so they raise the same error as an
    // unknown type.
    if (coarser > 11)
        throw ERasterError(QStringLiteral("Неверный формат данных"));
    return coarser;
}

std::uint8_t EncodingFor(std::uint8_t type, int layerIndex, bool lossless)
{
    // In the lossless case types 6 and 11, which carry transparency, stay PNG on every layer.
    // Types 5 and 7 to 10 are PNG only on layer 0: type 9 gives 6 there but 5 (JPEG) on layer 1.
    // Data types 12 to 16 fall to 7, Zlib.
    switch (type) {
    case 0:
    case 3:
        return 1;
    case 1:
    case 4:
        return 2;
    case 2:
        return 3;
    case 5:
        return layerIndex == 0 && lossless ? 6 : 4;
    case 6:
    case 11:
        return lossless ? 6 : 5;
    case 7:
    case 8:
    case 9:
    case 10:
        return layerIndex == 0 && lossless ? 6 : 5;
    default:
        return 7;
    }
}

QImage::Format NativeImageFormatOf(std::uint8_t type)
{
    // Types 1, 4, 6 and 12 to 16 have no direct match and give Format_Invalid, which the caller
    // has to handle.
    switch (type) {
    case 0:
    case 3:
        return QImage::Format_Mono;
    case 2:
    case 5:
        return QImage::Format_Indexed8;
    case 7:
        return QImage::Format_RGB555;
    case 8:
        return QImage::Format_RGB16;
    case 9:
        return QImage::Format_BGR888;
    case 10:
        return QImage::Format_RGB32;
    case 11:
        return QImage::Format_ARGB32;
    default:
        return QImage::Format_Invalid;
    }
}
