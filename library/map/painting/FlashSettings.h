#pragma once

#include "platform/base/Color.h"

#include <array>
#include <cstdint>

// The attention effects of the map view: the pauses between flash passes (each waited twice
// as long), the flash colour and how long pointing out a point takes.
constexpr std::array<std::uint32_t, 4> FlashPauses{50, 100, 50, 0};
constexpr TColor FlashColor = Colors::clBlue;
constexpr std::uint32_t PointOutDuration = 500;
