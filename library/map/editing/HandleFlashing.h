#pragma once

#include "library/core/geometry/GeometryTypes.h"

#include <vector>

// The listed handles that a flash draws, in the order listed: hidden ones (kind 5) only with
// force; indexes outside the handles are skipped.
std::vector<TAdjustPoint> FlashableHandles(const TAdjustPointDynArray &handles,
                                           const std::vector<int> &indices, bool force);
