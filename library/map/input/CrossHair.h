#pragma once

#include "platform/base/Types.h"

#include <array>

// The two lines of the view's cross-hair cursor around a client point: long enough
// (2 x (width + height)) to cross the whole client area at any angle (radians). At angle 0
// the first is vertical and the second horizontal.
struct TCrossHairLines
{
    std::array<TPoint, 2> First;
    std::array<TPoint, 2> Second;
};
TCrossHairLines CrossHairLines(const TPoint &at, double angle, int clientWidth, int clientHeight);
