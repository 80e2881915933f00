/*
 * Does the small integer sums that place hatch brushes, size grid crosses and align dashes, with
 * no state of their own.
 */
#include "library/map/painting/GridRules.h"

#include <algorithm>
#include <cmath>

TPoint HatchBrushOrigin(const TPoint &flatZeroOnDevice)
{
    return {-flatZeroOnDevice.X % 8, -flatZeroOnDevice.Y % 8};
}

int GridCrossArm(double spacingPixels)
{
    if (spacingPixels > 18)
        return 5;
    // A spacing of 16 gives 8 - 4 = 4; below 10 the arm is 0.
    return std::max(int(std::nearbyint(spacingPixels)) / 2 - 4, 0);
}

int DashPhase(int v)
{
    return v >= 0 ? v % 4 : 3 - (-v) % 4;
}
