/*
 * Places the handles around a device rectangle, gives their cursors and finds the handle under a
 * point. One table, indexed by handle number, drives all three, so positions and hit testing
 * cannot drift apart.
 */
#include "library/core/geometry/RectHandles.h"

#include <array>

namespace {

struct HandlePlace
{
    // Which sides the position is taken from: 0 Left, 1 the middle, 2 Right (x); 0 Top, 1 the
    // middle, 2 Bottom (y); then the offset from there.
    int xFrom, dx, yFrom, dy;
    int cursor;
};

using namespace Cursors;

// The row order is the handle number and must stay so. For a rectangle from (0,0) to (100,50), row
// 3 takes the right side plus 7 and the middle height, which gives (107,25).
constexpr std::array<HandlePlace, RectHandleCount> Handles{{
    {0, -7, 0, -7, crSizeNWSE},  {1, 0, 0, -7, crSizeNS},     {2, 7, 0, -7, crSizeNESW},
    {2, 7, 1, 0, crSizeWE},      {2, 7, 2, 7, crSizeNWSE},    {1, 0, 2, 7, crSizeNS},
    {0, -7, 2, 7, crSizeNESW},   {0, -7, 1, 0, crSizeWE},
    {0, -14, 0, -14, 190},       {2, 14, 0, -14, 193},        {2, 14, 2, 14, 194},
    {0, -14, 2, 14, 191},
    {0, 0, 0, -16, 233},         {2, 0, 0, -16, 232},         {2, 16, 0, 0, 239},
    {2, 16, 2, 0, 238},          {2, 0, 2, 16, 234},          {0, 0, 2, 16, 235},
    {0, -16, 2, 0, 236},         {0, -16, 0, 0, 237},
}};

std::int32_t Coordinate(int from, std::int32_t low, std::int32_t high)
{
    switch (from) {
    case 0:
        return low;
    case 1:
        // Integer division drops the half: 0 and 25 give 12.
        return (low + high) / 2;
    default:
        return high;
    }
}

bool IsHandle(int number)
{
    return number >= 0 && number < RectHandleCount;
}

} // namespace

void GetRectHandlePoint(const TRect &r, int number, TPoint &p)
{
    if (!IsHandle(number))
        return;
    const HandlePlace &place = Handles[std::size_t(number)];
    p.X = Coordinate(place.xFrom, r.Left, r.Right) + place.dx;
    p.Y = Coordinate(place.yFrom, r.Top, r.Bottom) + place.dy;
}

int GetRectHandleCursor(int number)
{
    return IsHandle(number) ? Handles[std::size_t(number)].cursor : crDefault;
}

int FindRectHandle(const TRect &r, const TPoint &p, int tolerance)
{
    // Limits the search to numbers 0 to 11; the skew handles that follow in the table are never
    // returned.
    constexpr int SizingAndRotationHandles = 12;
    // Squared distances are compared, which saves the square root, and in double, where large
    // device coordinates do not overflow. The strict comparison below excludes a handle exactly at
    // the tolerance and keeps the earlier one on a tie.
    double best = double(tolerance) * tolerance;
    int found = -1;
    for (int number = 0; number < SizingAndRotationHandles; ++number) {
        TPoint handle;
        GetRectHandlePoint(r, number, handle);
        const double dx = double(handle.X) - p.X;
        const double dy = double(handle.Y) - p.Y;
        if (dx * dx + dy * dy < best) {
            best = dx * dx + dy * dy;
            found = number;
        }
    }
    return found;
}
