/*
 * Stateless functions that compare view values, size the content bitmap and bound the scale.
 */
#include "library/map/view/ViewRules.h"

#include <algorithm>
#include <cmath>

bool SameViewValue(double a, double b)
{
    const double tolerance = std::max(std::min(std::fabs(a), std::fabs(b)) * 1e-12, 1e-12);
    return std::fabs(a - b) <= tolerance;
}

TSize ContentBitmapSize(int clientWidth, int clientHeight)
{
    // A side of 800 gives 863 / 64 = 13, so 832; zero and negative sides give 64.
    const auto roundUp = [](int side) { return std::max((std::max(side, 0) + 63) / 64 * 64, 64); };
    return {roundUp(clientWidth), roundUp(clientHeight)};
}

double ClampViewScale(double scale)
{
    // Negated so that NaN, which fails every comparison, also ends here.
    if (!(scale >= 1e-33))
        return 1e-33;
    return std::min(scale, 1e33);
}
