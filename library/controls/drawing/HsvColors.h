#pragma once

#include <cstdint>

// Hue 0..359 degrees (360 reads as 0), saturation and value 0..255.
struct THSV
{
    std::int32_t Hue = 0;
    std::int32_t Saturation = 0;
    std::int32_t Value = 0;
};

// Three colour bytes in the platform's RGBTRIPLE layout: blue, green, red.
struct TRGBTriple
{
    std::uint8_t rgbtBlue = 0;
    std::uint8_t rgbtGreen = 0;
    std::uint8_t rgbtRed = 0;
};

THSV RGBToHSV(TRGBTriple RGB);
// A hue outside 0..360 or a saturation or value outside 0..255 leaves RGB as it was.
void HSVToRGB(THSV HSV, TRGBTriple &RGB);
