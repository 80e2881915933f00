#pragma once

#include "library/core/geometry/GeometryTypes.h"

class TProjection;

// Source points of a rectangle whose projected bounds stand for the projected rectangle.

// 256 points walking around the outline, 64 per side from each corner, every corner
// included.
TModelPointDynArray RectOutlineSamples(const TModelRect &rect);
// A grid of 16 by 16 points, edges included.
TModelPointDynArray RectGridSamples(const TModelRect &rect);
// The bounds of the samples projected in one call.
TModelRect ProjectedSampleBounds(const TProjection &projection, TModelPointDynArray samples);
