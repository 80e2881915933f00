#pragma once

#include <cmath>
#include <cstdint>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Device coordinates are kept within ±2^30 before they become integers: converting a far
// point is otherwise undefined. NaN goes to the low end.
constexpr double DevicePixelLimit = 1073741824.0;

// The nearest integer (ties to even) of the kept value. Inline: every point drawn passes here.
inline std::int32_t DevicePixel(double value)
{
    if (!(value >= -DevicePixelLimit))
        value = -DevicePixelLimit;
    else if (value > DevicePixelLimit)
        value = DevicePixelLimit;
#if defined(__SSE2__)
    // One conversion in the current rounding mode, as nearbyint rounds.
    return _mm_cvtsd_si32(_mm_set_sd(value));
#else
    return static_cast<std::int32_t>(std::nearbyint(value));
#endif
}
