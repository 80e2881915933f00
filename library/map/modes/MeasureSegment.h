#pragma once

#include "library/core/geometry/GeometryTypes.h"

#include <span>

// What the measuring modes report about the segment from the last fixed point to the cursor.
// Angles are radians; the azimuth counts clockwise from +Y.
struct TMeasureSegment
{
    double LastLength = 0;
    double DeltaX = 0;
    double DeltaY = 0;
    // In [0, 2π).
    double Azimuth = 0;
    // The turn from the previous segment, in (−π, π]; the azimuth with one fixed point.
    double Angle = 0;
};

// The segment from the last of fixed (at least one point) to cursor.
TMeasureSegment ComputeMeasureSegment(std::span<const TFlatPoint> fixed, const TFlatPoint &cursor);
