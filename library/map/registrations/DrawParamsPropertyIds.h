#pragma once

#include <array>
#include <cstdint>

// The property kinds of the drawing parameters, taken at start-up.
constexpr int DrawParamsPropertyIdCount = 46;
using TDrawParamsPropertyIds = std::array<std::int32_t, DrawParamsPropertyIdCount>;

// Takes the ids from the property-id counter, in order.
void InitDrawParamsPropertyIds();
const TDrawParamsPropertyIds &DrawParamsPropertyIds();
