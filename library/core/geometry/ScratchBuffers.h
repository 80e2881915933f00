#pragma once

#include "library/core/geometry/GeometryTypes.h"

#include <span>

// Process-wide scratch buffers for drawing code: grown on demand to a multiple of 128
// elements and never shrunk. A buffer stays valid only until the next call for at least as
// many elements grows it: use it at once, never keep it, one user at a time, UI thread only.
std::span<TPoint> GetPointBuffer(int count);
std::span<TDoublePoint> GetDoublePointBuffer(int count);
