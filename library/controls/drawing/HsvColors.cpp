/*
 * Converts between RGB bytes and integer hue, saturation and value. The divisions truncate, so a
 * round trip can shift a channel slightly.
 */
#include "library/controls/drawing/HsvColors.h"

#include <algorithm>

THSV RGBToHSV(TRGBTriple RGB)
{
    const int r = RGB.rgbtRed, g = RGB.rgbtGreen, b = RGB.rgbtBlue;
    const int v = std::max({r, g, b});
    const int delta = v - std::min({r, g, b});
    THSV hsv;
    hsv.Value = v;
    hsv.Saturation = v == 0 ? 0 : delta * 255 / v;
    // Saturation is 0 exactly when delta is 0, so greys keep hue 0 and never reach the divisions
    // by delta.
    if (hsv.Saturation == 0)
        return hsv;
    if (r == v)
        hsv.Hue = (g - b) * 60 / delta;
    else if (g == v)
        hsv.Hue = (b - r) * 60 / delta + 120;
    else
        hsv.Hue = (r - g) * 60 / delta + 240;
    // Red 255, green 0, blue 128 gives -128 * 60 / 255 = -30, which wraps to 330.
    if (hsv.Hue < 0)
        hsv.Hue += 360;
    return hsv;
}

void HSVToRGB(THSV HSV, TRGBTriple &RGB)
{
    const int v = HSV.Value, s = HSV.Saturation;
    if (HSV.Hue < 0 || HSV.Hue > 360 || s < 0 || s > 255 || v < 0 || v > 255)
        return;
    const auto set = [&](int red, int green, int blue) {
        RGB.rgbtRed = std::uint8_t(red);
        RGB.rgbtGreen = std::uint8_t(green);
        RGB.rgbtBlue = std::uint8_t(blue);
    };
    if (s == 0)
        return set(v, v, v);
    const int hue = HSV.Hue == 360 ? 0 : HSV.Hue;
    const int f = hue % 60;
    const int p = v - v * s / 255;
    // 15300 is 255 * 60, the full saturation times the width of a hue sector. Hue 30 with s and v
    // at 255 gives t = 255 - 127 = 128, so orange (255, 128, 0).
    const int q = v - v * s * f / 15300;
    const int t = v - v * s * (60 - f) / 15300;
    switch (hue / 60) {
    case 0: return set(v, t, p);
    case 1: return set(q, v, p);
    case 2: return set(p, v, t);
    case 3: return set(p, q, v);
    case 4: return set(t, p, v);
    default: return set(v, p, q);
    }
}
