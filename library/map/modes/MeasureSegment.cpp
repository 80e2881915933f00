/*
 * Computes the length, offsets, azimuth and turn of the segment that runs from the last fixed
 * point to the cursor.
 */
#include "library/map/modes/MeasureSegment.h"

#include "library/core/texts/AngleTexts.h"

#include <cmath>
#include <numbers>

namespace {

// The tolerance is absolute, in the units of the coordinates.
bool IsZero(double value)
{
    return std::fabs(value) <= 1e-12;
}

// atan2 with 0 for anything it cannot answer.
double SafeAtan2(double y, double x)
{
    const double angle = std::atan2(y, x);
    // A NaN coordinate would otherwise spread into both angles.
    return std::isfinite(angle) ? angle : 0;
}

} // namespace

TMeasureSegment ComputeMeasureSegment(std::span<const TFlatPoint> fixed, const TFlatPoint &cursor)
{
    TMeasureSegment result;
    // Without a fixed point there is no segment, and every field stays 0.
    if (fixed.empty())
        return result;
    const TFlatPoint &last = fixed.back();
    result.LastLength = std::hypot(cursor.X - last.X, cursor.Y - last.Y);
    double previousDirection = 0;
    if (fixed.size() >= 2) {
        const TFlatPoint &previous = fixed[fixed.size() - 2];
        const double dx = last.X - previous.X;
        const double dy = last.Y - previous.Y;
        // Two coinciding points have no direction, so the previous direction stays 0.
        if (!(IsZero(dx) && IsZero(dy)))
            previousDirection = SafeAtan2(dy, dx);
    }
    result.DeltaX = cursor.X - last.X;
    result.DeltaY = cursor.Y - last.Y;
    if (result.DeltaX != 0 || result.DeltaY != 0)
        result.Azimuth = NormalizeAngle0To2Pi(SafeAtan2(result.DeltaY, result.DeltaX)
                                              - std::numbers::pi / 2);
    // Adding π/2 cancels the shift made for the azimuth, leaving the difference of two directions.
    // With a previous segment along +X and the cursor straight along +Y, the azimuth is 0 and the
    // turn is 0 - 0 + π/2 = π/2.
    result.Angle = fixed.size() == 1
                       ? result.Azimuth
                       : NormalizeAnglePi(result.Azimuth - previousDirection + std::numbers::pi / 2);
    return result;
}
