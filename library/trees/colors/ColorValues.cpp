/*
 * Converts between TColor, whose low byte is red, 0xAARRGGBB values, HSV triples and hexadecimal
 * text. The channel readers resolve a colour through ColorToRGB first, and ColorToARGB and
 * ColorToHsv build on them. Nothing here keeps state.
 */
#include "library/trees/colors/ColorValues.h"

#include "library/controls/drawing/HsvColors.h"

#include <cmath>
#include <limits>

using namespace Colors;

int RoundHalfEven(double x)
{
    // NaN, infinities and results beyond int give 0, because casting them to int is undefined. In
    // the default rounding mode 2.5 becomes 2 and 3.5 becomes 4.
    if (!std::isfinite(x))
        return 0;
    const double rounded = std::nearbyint(x);
    if (rounded > std::numeric_limits<int>::max() || rounded < std::numeric_limits<int>::min())
        return 0;
    return static_cast<int>(rounded);
}

int RedOf(TColor Color)
{
    return ColorToRGB(Color) & 0xFF;
}

int GreenOf(TColor Color)
{
    return (ColorToRGB(Color) >> 8) & 0xFF;
}

int BlueOf(TColor Color)
{
    return (ColorToRGB(Color) >> 16) & 0xFF;
}

TColor RGBColor(int Red, int Green, int Blue)
{
    return (Red & 0xFF) | (Green & 0xFF) << 8 | (Blue & 0xFF) << 16;
}

std::uint32_t ColorToARGB(TColor Color)
{
    return 0xFF000000u | static_cast<std::uint32_t>(RedOf(Color)) << 16
           | static_cast<std::uint32_t>(GreenOf(Color)) << 8 | static_cast<std::uint32_t>(BlueOf(Color));
}

std::uint32_t SwapRedBlue(std::uint32_t Value)
{
    // The top byte is dropped: 0x80FF0000 becomes 0x000000FF.
    return (Value & 0xFF) << 16 | (Value & 0xFF00) | (Value >> 16 & 0xFF);
}

THsvColor ColorToHsv(TColor Color)
{
    const THSV hsv = RGBToHSV(TRGBTriple{static_cast<std::uint8_t>(BlueOf(Color)),
                                         static_cast<std::uint8_t>(GreenOf(Color)),
                                         static_cast<std::uint8_t>(RedOf(Color))});
    return {hsv.Hue, hsv.Saturation, hsv.Value};
}

TColor HsvToColor(int H, int S, int V)
{
    TRGBTriple rgb{};
    // Hue 360 wraps to 0; a negative hue stays negative.
    HSVToRGB(THSV{H % 360, S, V}, rgb);
    return RGBColor(rgb.rgbtRed, rgb.rgbtGreen, rgb.rgbtBlue);
}

TColor ColorWithSaturationValue(TColor Color, int S, int V)
{
    return HsvToColor(ColorToHsv(Color).H, S, V);
}

std::int64_t HexTextToInt(const QString &Text)
{
    // Unsigned arithmetic: a long or odd text wraps instead of overflowing.
    std::uint64_t value = 0, weight = 1;
    for (int i = Text.size() - 1; i >= 0; --i, weight *= 16) {
        const int code = Text[i].unicode();
        // Expects upper-case digits: "1F" gives 15 + 1 * 16 = 31, while 'a' would count as 42.
        // Empty text gives 0.
        value += static_cast<std::uint64_t>(code > '9' ? code - 55 : code - 48) * weight;
    }
    return static_cast<std::int64_t>(value);
}
