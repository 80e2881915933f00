#pragma once

#include "platform/base/Types.h"

// The plain rules of the map view's state.

// Equal within the platform's default tolerance: 1e-12 times the smaller magnitude, at least
// 1e-12.
bool SameViewValue(double a, double b);

// The content bitmap for a client: each side rounded up to a multiple of 64, at least 64.
TSize ContentBitmapSize(int clientWidth, int clientHeight);

// The scale clamped to the range every view keeps, 1e-33..1e33 (not a number: the low end).
double ClampViewScale(double scale);

// The history keeps at most this many views, a new one only after this many milliseconds.
constexpr int ViewHistoryLimit = 128;
constexpr unsigned ViewHistoryInterval = 200;
