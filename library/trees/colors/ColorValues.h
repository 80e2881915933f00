#pragma once

#include "platform/base/Color.h"

#include <QString>

#include <cstdint>

// Helpers shared by the colour pickers and the colour dialog.

// x rounded to the nearest integer, halves to even; a value that is no finite number, or
// beyond the int range, gives 0.
int RoundHalfEven(double x);

// The colour resolved to RGB as an opaque ARGB value ($FFRRGGBB).
std::uint32_t ColorToARGB(TColor Color);
// Exchanges the lowest and the third byte and clears the highest: ARGB order to the
// platform's order and back.
std::uint32_t SwapRedBlue(std::uint32_t Value);
// The colour with saturation and value (0..255) replaced.
TColor ColorWithSaturationValue(TColor Color, int S, int V);
// Hue 0..359, saturation and value 0..255 of a colour, and back.
struct THsvColor
{
    int H = 0, S = 0, V = 0;
};
THsvColor ColorToHsv(TColor Color);
TColor HsvToColor(int H, int S, int V);

// Red, green and blue bytes of a resolved colour, and a colour of three bytes.
int RedOf(TColor Color);
int GreenOf(TColor Color);
int BlueOf(TColor Color);
TColor RGBColor(int Red, int Green, int Blue);

// A hexadecimal text read digit by digit from the right: a character above '9' counts as its
// code - 55, others as code - 48; the empty text gives 0.
std::int64_t HexTextToInt(const QString &Text);
