#pragma once

#include <algorithm>
#include <cstdint>

// How the samples of foreign files become the raster's 8-bit channels. Every reader converts
// through these, so that the same pixels give the same colours whichever format holds them.

// A 16-bit sample to 8 bits, rounded to nearest: (v · 255 + 32767) / 65535. Also for TIFF
// colour maps, whose entries are 16-bit.
constexpr std::uint8_t EightBitSample(std::uint32_t value)
{
    return std::uint8_t((value * 255 + 32767) / 65535);
}

// A colour sample premultiplied by its alpha (both of full scale `maximum`) divided back to
// straight colour, rounded to nearest. A zero alpha gives colour 0; a colour above its alpha
// (which a sound file never holds) gives full scale.
constexpr std::uint32_t StraightSample(std::uint32_t colour, std::uint32_t alpha, std::uint32_t maximum)
{
    if (alpha == 0)
        return 0;
    return std::uint32_t(std::min<std::uint64_t>(maximum, (std::uint64_t(colour) * maximum + alpha / 2) / alpha));
}

// One RGB channel of an ink and the black ink (8-bit, 255 full ink), rounded to nearest:
// (255 − ink) · (255 − black) / 255.
constexpr std::uint8_t ChannelOfInk(std::uint32_t ink, std::uint32_t black)
{
    return std::uint8_t(((255 - ink) * (255 - black) + 127) / 255);
}
