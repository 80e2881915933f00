/*
 * Checks colour arithmetic against values worked out beforehand: palette sampling, blending by
 * weights and conversion to and from HSV. Palettes and blends work on TColor, whose low byte is
 * red, so expected values written as RRGGBB pass through one helper that swaps the bytes. Much of
 * the testing sits at the edges: positions and indexes outside their range, weights that sum to
 * zero or are negative, and hues beyond the circle.
 */
#include "library/controls/drawing/ColorBlending.h"
#include "library/controls/drawing/HsvColors.h"
#include "library/controls/drawing/Palettes.h"

#include "platform/testing/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// Colours in the tests are written RRGGBB, like the palette tables.
TColor Rgb(unsigned rrggbb)
{
    // Red and blue change places and green stays: 0xCC9966 becomes 0x6699CC.
    return TColor((rrggbb >> 16 & 0xFF) | (rrggbb & 0xFF00) | (rrggbb & 0xFF) << 16);
}

// The middle of entry i of a palette with the given number of entries, for the unblended ones.
double EntryOf(int i, int entries)
{
    // Sampling multiplies t by entries - 1, so the half lands in the middle of an entry: for i = 9
    // of 256, 9.5 / 255 times 255 gives 9.5, which is entry 9. The index must stay below entries -
    // 1, as the last one would give a t above 1.
    return (i + 0.5) / (entries - 1);
}

} // namespace

TEST(Palettes, SampleTheTablesAndRules)
{
    struct Case
    {
        // Numbers outside 0 to 50, such as 51 and -1 in the last rows, give black.
        int palette;
        // A position is clamped to 0 to 1. A blended palette mixes neighbours: 0.75 in the seven
        // entries of palette 44 is position 4.5, half way between entries 4 and 5.
        double t;
        unsigned expected;
    } cases[] = {
        {4, 0.5, 0x808080},              // 127.5 rounds to the even 128
        {4, -0.3, 0xFFFFFF},             // below 0: the first entry
        {4, 1.7, 0x000000},              // above 1: the last entry
        {44, 1.0, 0x800080},             // the last entry exactly
        {44, 0.5, 0x008000},             // entry 3 of 0..6
        {44, 0.75, 0x0080FF},            // half way between aqua and blue
        {0, EntryOf(9, 256), 0xFF0000},  // the standard colours
        {0, EntryOf(17, 256), 0x00003F}, // blue ramp, k = 2: 32k - 1
        {0, EntryOf(31, 256), 0xE2E2FF}, // blue ramp, k = 16: towards white
        {0, EntryOf(100, 256), 0x9F5000}, // orange ramp, k = 5
        {0, 0.999, 0xF4F4F4},            // grey 47, not blended with the next
        {1, 0.0, 0xFFFFFF},
        {1, 1.0, 0x000000},
        {2, EntryOf(9, 256), 0xA6CAF0},
        {2, EntryOf(10, 256), 0x2A3FAA},
        {2, EntryOf(245, 256), 0x2A3F55},
        {2, EntryOf(246, 256), 0xFFFBF0},
        {3, EntryOf(215, 256), 0xEE0000},
        {3, EntryOf(254, 256), 0x111111},
        {3, 1.0, 0x000000},
        {51, 0.5, 0x000000},
        {-1, 0.5, 0x000000},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PaletteColor(c.palette, c.t), Rgb(c.expected)) << c.palette << " at " << c.t;
}

TEST(Palettes, NamesRatiosAndWebCube)
{
    EXPECT_EQ(GetPaletteName(0), QString("Стандартные цвета"));
    EXPECT_EQ(GetPaletteName(50), QString("Поверхность земли 2"));
    EXPECT_EQ(GetPaletteName(51), QString());
    EXPECT_EQ(GetPaletteName(-1), QString());

    EXPECT_EQ(PaletteColorByRatio(1, 1, 4), Rgb(0x808080));
    EXPECT_EQ(PaletteColorByRatio(0, 0, 4), 0);
    EXPECT_EQ(PaletteColorByRatio(1, -1, 4), 0);

    EXPECT_EQ(WebSafeColor(0), Rgb(0xFFFFFF));
    // Each base-6 digit lowers its channel by 51 from 255: the digits 1, 2 and 3 give 204, 153 and
    // 102, which is CC, 99 and 66.
    EXPECT_EQ(WebSafeColor(51), Rgb(0xCC9966)); // 51 = 1 * 36 + 2 * 6 + 3
    EXPECT_EQ(WebSafeColor(215), Rgb(0x000000));
    // The cube has 6 * 6 * 6 = 216 colours, so 215 is the last valid index.
    EXPECT_EQ(WebSafeColor(216), Colors::clNone);
    EXPECT_EQ(WebSafeColor(-1), Colors::clNone);
}

TEST(ColorBlending, MixesResolvedChannelsByWeight)
{
    // Division drops the fraction: (255 + 0) / 2 gives 127, or 7F, in both channels.
    EXPECT_EQ(BlendColors(Rgb(0xFF0000), Rgb(0x0000FF), 1, 1), Rgb(0x7F007F));
    // With weights 1 and 2, red is 48 * 1 / 3 = 16 (hex 10) and blue is 48 * 2 / 3 = 32 (hex 20).
    EXPECT_EQ(BlendColors(Rgb(0x300000), Rgb(0x000030), 1, 2), Rgb(0x100020));
    // A zero total weight must not lead to a division; the colour comes back resolved to plain
    // RGB.
    EXPECT_EQ(BlendColors(Colors::clBtnFace, Colors::clBtnFace, 0, 0), ColorToRGB(Colors::clBtnFace));
    // System colours have no fixed value here, so the expected mix is computed from the resolved
    // channels, with the same truncating division.
    const TColor highlight = ColorToRGB(Colors::clHighlight);
    const TColor menu = ColorToRGB(Colors::clMenu);
    const TColor mixed = BlendColors(Colors::clHighlight, Colors::clMenu, 1, 2);
    for (int shift : {0, 8, 16})
        EXPECT_EQ(mixed >> shift & 0xFF, ((highlight >> shift & 0xFF) + 2 * (menu >> shift & 0xFF)) / 3);

    EXPECT_EQ(BlendColorsF(Rgb(0xFF0000), Rgb(0x0000FF), 0.5, 0.5), Rgb(0x7F007F));
    EXPECT_EQ(BlendColorsF(Rgb(0x123456), Rgb(0xFFFFFF), 0, 0), Rgb(0x123456));
    // Negative weights stay inside each channel.
    EXPECT_EQ(BlendColors(Rgb(0x000000), Rgb(0xFF00FF), 2, -1), Rgb(0x000000));
}

TEST(HsvColors, ConvertBothWays)
{
    struct Case
    {
        unsigned rgb;
        THSV hsv;
    } cases[] = {
        {0xFF0000, {0, 255, 255}},
        {0x00FF00, {120, 255, 255}},
        {0x0000FF, {240, 255, 255}},
        {0x808080, {0, 0, 128}},
        {0xFF00FF, {300, 255, 255}},
        {0xFFFF00, {60, 255, 255}},
        {0x000000, {0, 0, 0}},
    };
    for (const Case &c : cases) {
        // The triple's fields run blue, green, red, so the low byte of the RRGGBB value comes
        // first.
        const TRGBTriple triple{std::uint8_t(c.rgb & 0xFF), std::uint8_t(c.rgb >> 8 & 0xFF),
                                std::uint8_t(c.rgb >> 16)};
        const THSV hsv = RGBToHSV(triple);
        EXPECT_EQ(hsv.Hue, c.hsv.Hue) << std::hex << c.rgb;
        EXPECT_EQ(hsv.Saturation, c.hsv.Saturation) << std::hex << c.rgb;
        EXPECT_EQ(hsv.Value, c.hsv.Value) << std::hex << c.rgb;
        TRGBTriple back;
        // The way back starts from the table's HSV and not from the value just computed, so a
        // fault in one direction is not hidden by the other.
        HSVToRGB(c.hsv, back);
        EXPECT_EQ(back.rgbtRed, triple.rgbtRed) << std::hex << c.rgb;
        EXPECT_EQ(back.rgbtGreen, triple.rgbtGreen) << std::hex << c.rgb;
        EXPECT_EQ(back.rgbtBlue, triple.rgbtBlue) << std::hex << c.rgb;
    }
    TRGBTriple red;
    // Hue 360 is accepted and means the same red as 0; beyond it, or below 0, the output is left
    // as it was.
    HSVToRGB({360, 255, 255}, red);
    EXPECT_EQ(red.rgbtRed, 255);
    EXPECT_EQ(red.rgbtGreen, 0);
    // In field order this is blue 1, green 2 and red 3, values that no conversion at full
    // saturation and value would leave in place.
    TRGBTriple untouched{1, 2, 3};
    HSVToRGB({361, 255, 255}, untouched);
    HSVToRGB({-1, 255, 255}, untouched);
    EXPECT_EQ(untouched.rgbtBlue, 1);
    EXPECT_EQ(untouched.rgbtRed, 3);
}
