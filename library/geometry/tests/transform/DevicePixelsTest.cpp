/*
 * Checks that DevicePixel rounds ties to the even pixel and holds infinities, NaN and huge values
 * at plus or minus 2^30.
 */
#include "library/geometry/transform/DevicePixels.h"

#include <gtest/gtest.h>

#include <limits>

TEST(DevicePixels, RoundToTheNearestWithTiesToEvenWithinTheKeptRange)
{
    const double infinity = std::numeric_limits<double>::infinity();
    struct Case
    {
        double value;
        std::int32_t pixel;
    };
    // 0.49999999999999994 is the largest double below 0.5: adding 0.5 and taking the floor would
    // give 1.
    const Case cases[] = {
        {2.5, 2},
        {3.5, 4},
        {-2.5, -2},
        {-0.5, 0},
        {0.49999999999999994, 0},
        {-7.25, -7},
        {1073741823.5, 1073741824},
        {1e300, 1073741824},
        {-infinity, -1073741824},
        {std::numeric_limits<double>::quiet_NaN(), -1073741824},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DevicePixel(c.value), c.pixel) << c.value;
}
