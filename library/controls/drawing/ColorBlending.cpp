/*
 * Mixes two colours by weight, one byte channel at a time. Both entry points resolve their colours
 * first, settle a zero weight sum themselves, and hand a per-channel formula to one shared helper,
 * which packs the clamped results back together.
 */
#include "library/controls/drawing/ColorBlending.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

int Channel(TColor rgb, int shift)
{
    return rgb >> shift & 0xFF;
}

// Channels are clamped to a byte, so negative weights cannot spill into their neighbours.
template<typename Mix>
TColor BlendChannels(TColor rgb1, TColor rgb2, Mix mix)
{
    TColor result = 0;
    for (int shift : {0, 8, 16})
        result |= TColor(std::clamp(mix(Channel(rgb1, shift), Channel(rgb2, shift)), 0, 255)) << shift;
    return result;
}

} // namespace

TColor BlendColors(TColor Color1, TColor Color2, int Weight1, int Weight2)
{
    const TColor rgb1 = ColorToRGB(Color1);
    // 64 bits keep the sum and the weighted products from overflowing for any int weights. Weights
    // 1 and 3 on channels 100 and 200 give 700 / 4 = 175.
    const std::int64_t sum = std::int64_t(Weight1) + Weight2;
    if (sum == 0)
        return rgb1;
    return BlendChannels(rgb1, ColorToRGB(Color2), [&](int c1, int c2) {
        return int((std::int64_t(Weight1) * c1 + std::int64_t(Weight2) * c2) / sum);
    });
}

TColor BlendColorsF(TColor Color1, TColor Color2, double Weight1, double Weight2)
{
    const TColor rgb1 = ColorToRGB(Color1);
    const double sum = Weight1 + Weight2;
    if (sum == 0 || std::isnan(sum))
        return rgb1;
    return BlendChannels(rgb1, ColorToRGB(Color2), [&](int c1, int c2) {
        const double value = std::trunc((Weight1 * c1 + Weight2 * c2) / sum);
        return int(std::clamp(value, -1.0, 256.0));
    });
}
