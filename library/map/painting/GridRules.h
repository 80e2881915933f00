#pragma once

#include "platform/base/Types.h"

// The plain rules of the view's background painting.

// The brush origin that keeps hatch patterns fixed to the map: the remainders of minus the
// device position of flat (0, 0) by 8, with the sign of the dividend (-7..7).
TPoint HatchBrushOrigin(const TPoint &flatZeroOnDevice);

// The arm length of a grid cross for a vertical node spacing in pixels: 5 beyond 18 pixels,
// otherwise half the rounded spacing minus 4, at least 0.
int GridCrossArm(double spacingPixels);

// The start of dashed grid lines: a device coordinate of flat (0, 0) reduced to the 4-pixel
// dash period, so the dashes stay fixed to the map.
int DashPhase(int deviceCoordinate);

// No grid is drawn when its nodes would be closer than this many pixels.
constexpr double MinGridSpacing = 5;
