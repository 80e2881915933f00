#pragma once

#include <cstdint>

// The platform's device-space point and rectangle: 32-bit integers, y growing downwards,
// Top being the smaller y.
struct TPoint
{
    std::int32_t X = 0;
    std::int32_t Y = 0;

    friend bool operator==(const TPoint &, const TPoint &) = default;
};

struct TRect
{
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;

    std::int32_t Width() const { return Right - Left; }
    std::int32_t Height() const { return Bottom - Top; }
    friend bool operator==(const TRect &, const TRect &) = default;
};

struct TSize
{
    std::int32_t cx = 0;
    std::int32_t cy = 0;

    friend bool operator==(const TSize &, const TSize &) = default;
};
