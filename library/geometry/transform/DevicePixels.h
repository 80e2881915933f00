#pragma once

#include <cstdint>

// Device coordinates are kept within ±2^30 before they become integers: converting a far
// point is otherwise undefined. NaN goes to the low end.
constexpr double DevicePixelLimit = 1073741824.0;

// The nearest integer (ties to even) of the kept value.
std::int32_t DevicePixel(double value);
