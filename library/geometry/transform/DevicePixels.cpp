/*
 * Clamps a device coordinate to the pixel limit, then rounds it with nearbyint.
 */
#include "library/geometry/transform/DevicePixels.h"

#include "library/core/geometry/AngleGeometry.h"

#include <cmath>

std::int32_t DevicePixel(double value)
{
    ClampToRange(value, -DevicePixelLimit, DevicePixelLimit);
    return static_cast<std::int32_t>(std::nearbyint(value));
}
