/*
 * Pins the tables and rules that depend on a pixel type's number: default palettes, names, the
 * cell encoding chosen for a layer and the bytes in a row. The numbers are spelled out because
 * files store them, so a change here means a change in what files hold.
 */
#include "library/map/raster/RasterError.h"
#include "library/map/raster/format/PixelTypes.h"

#include <gtest/gtest.h>
#include <set>

TEST(PixelTypes, DefaultPalettesAndGreyRamps)
{
    EXPECT_EQ(DefaultPaletteOf(0), (TRasterPalette{PaletteGreyScale, {0xFF000000, 0xFFFFFFFF}}));
    EXPECT_EQ(DefaultPaletteOf(1).Entries[8], 0xFF404040u);
    EXPECT_EQ(DefaultPaletteOf(4).Entries[15], 0xFFFFFFFFu);
    EXPECT_EQ(DefaultPaletteOf(5).Flags, PaletteGreyScale | PaletteHalftone);
    EXPECT_EQ(DefaultPaletteOf(5).Entries[128], 0xFF808080u);
    EXPECT_TRUE(DefaultPaletteOf(9).Empty());

    const std::vector<std::uint32_t> colours = DefaultPaletteOf(2).Entries;
    ASSERT_EQ(colours.size(), 256u);
    EXPECT_EQ(colours[9], 0xFFF0CAA6u);
    EXPECT_EQ(colours[246], 0xFFF0FBFFu);
    EXPECT_EQ(colours[255], 0xFFFFFFFFu);
    // The cube colours are all different and none repeats black or white.
    const std::set<std::uint32_t> cube(colours.begin() + 10, colours.begin() + 246);
    EXPECT_EQ(cube.size(), 236u);
    EXPECT_FALSE(cube.contains(0xFF000000u));
    EXPECT_FALSE(cube.contains(0xFFFFFFFFu));

    EXPECT_TRUE(IsGreyPalette(DefaultPaletteOf(3)));
    EXPECT_TRUE(IsGreyPalette(DefaultPaletteOf(4)));
    EXPECT_TRUE(IsGreyPalette(DefaultPaletteOf(5)));
    EXPECT_FALSE(IsGreyPalette(DefaultPaletteOf(1)));
    // Grey colours alone are not enough: three greys with no flags are refused.
    EXPECT_FALSE(IsGreyPalette(TRasterPalette{0, {0xFF000000, 0xFF808080, 0xFFFFFFFF}}));
}

TEST(PixelTypes, TextsEncodingsAndRowBytes)
{
    EXPECT_EQ(PixelTypeText(9), QStringLiteral("24 бита (16 млн. цветов)"));
    EXPECT_EQ(PixelTypeText(17), QStringLiteral("(неизвестно)"));
    EXPECT_EQ(CellEncodingText(7), QStringLiteral("Zlib"));
    EXPECT_EQ(CellEncodingText(8), QStringLiteral("(неизвестно)"));
    // The encoding depends on the layer as well as the type: lossless type 9 gets 6 on layer 0 but
    // 5 on layer 1. Types 5, 6 and 9 occur twice and a failure prints the type alone, so compare
    // the encodings too.
    struct TCase
    {
        std::uint8_t Type;
        int LayerIndex;
        bool Lossless;
        std::uint8_t Encoding;
    } cases[] = {{0, 0, true, 1}, {1, 0, true, 2}, {2, 0, true, 3}, {5, 0, true, 6}, {5, 1, true, 4},
                 {6, 2, true, 6}, {6, 0, false, 5}, {9, 0, true, 6}, {9, 1, true, 5}, {12, 0, true, 7}};
    for (const TCase &test : cases)
        EXPECT_EQ(EncodingFor(test.Type, test.LayerIndex, test.Lossless), test.Encoding) << int(test.Type);
    // Rows round up to whole bytes: 33 one-bit pixels take 5 bytes, and 3 four-bit pixels, 12
    // bits, take 2.
    EXPECT_EQ(RowBytesOf(0, 33), 5);
    EXPECT_EQ(RowBytesOf(1, 3), 2);
    EXPECT_EQ(RowBytesOf(9, 4), 12);
    EXPECT_EQ(RowBytesOf(16, 2), 16);
    // An unknown type throws here, while the text functions above answer with a placeholder.
    EXPECT_THROW(RowBytesOf(17, 1), ERasterError);
    EXPECT_THROW(CoarserPixelTypeOf(12), ERasterError);
}
