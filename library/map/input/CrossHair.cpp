/*
 * Computes two perpendicular lines through a point by reusing one sine and cosine offset, turned
 * by a quarter for the second line.
 */
#include "library/map/input/CrossHair.h"

#include <cmath>

TCrossHairLines CrossHairLines(const TPoint &at, double angle, int clientWidth, int clientHeight)
{
    // At 800 by 600 and angle 0, c is 0 and e is 2800.
    const double length = 2.0 * (clientWidth + clientHeight);
    const int c = int(std::lround(std::sin(angle) * length));
    const int e = int(std::lround(std::cos(angle) * length));
    return {{TPoint{at.X + c, at.Y + e}, TPoint{at.X - c, at.Y - e}},
            {TPoint{at.X + e, at.Y - c}, TPoint{at.X - e, at.Y + c}}};
}
