#include "library/core/geometry/RectAspect.h"

#include <cmath>
#include <limits>

// A corner kind: a rectangle narrower than wanted gets wider on the moving corner's side,
// otherwise higher on that side.
static void FitCorner(TDoubleRect &r, bool narrow, bool leftMoves, bool bottomMoves,
                      double width, double height)
{
    if (narrow && leftMoves)
        r.Left = r.Right - width;
    else if (narrow)
        r.Right = r.Left + width;
    else if (bottomMoves)
        r.Bottom = r.Top - height;
    else
        r.Top = r.Bottom + height;
}

void KeepRectAspect(TDoubleRect &r, int kind, double ratioX, double ratioY)
{
    constexpr double Tiny = 1e-33;
    const double g = std::fabs(ratioX / (ratioY == 0 ? Tiny : ratioY));
    double l = std::fabs(r.Right - r.Left) / g; // the height that matches the width
    if (l == 0)
        l = Tiny;
    const double m = std::fabs(r.Top - r.Bottom) * g; // the width that matches the height
    const bool narrow = !(g >= m / l);
    switch (kind) {
    case 0:
        FitCorner(r, narrow, true, false, m, l);
        break;
    case 2:
        FitCorner(r, narrow, false, false, m, l);
        break;
    case 4:
        FitCorner(r, narrow, false, true, m, l);
        break;
    case 6:
        FitCorner(r, narrow, true, true, m, l);
        break;
    case 1:
    case 5:
        r.Left = (r.Left + r.Right - m) / 2;
        r.Right = r.Left + m;
        break;
    case 3:
    case 7:
        r.Bottom = (r.Top + r.Bottom) / 2 - l / 2;
        r.Top = r.Bottom + l;
        break;
    case -1: {
        const double d = (std::fabs(r.Right - r.Left) + std::fabs(r.Top - r.Bottom)) / (g + 1) / 2;
        const double cx = (r.Left + r.Right) / 2;
        const double cy = (r.Top + r.Bottom) / 2;
        r = {cx - g * d, cy + d, cx + g * d, cy - d};
        break;
    }
    default:
        break;
    }
}

// Rounded half to even; a value that is no number keeps the old side, and one outside the
// device range stops at its end.
static std::int32_t RoundedSide(double value, std::int32_t old)
{
    if (std::isnan(value))
        return old;
    constexpr double Low = std::numeric_limits<std::int32_t>::min();
    constexpr double High = std::numeric_limits<std::int32_t>::max();
    return std::int32_t(std::fmin(std::fmax(std::nearbyint(value), Low), High));
}

void KeepIntRectAspect(TRect &r, int handle, double ratioX, double ratioY)
{
    if (handle < 0 || handle > 7)
        return;
    // The device rectangle read upwards: its Top becomes the double rectangle's Bottom.
    TDoubleRect d{double(r.Left), double(r.Bottom), double(r.Right), double(r.Top)};
    KeepRectAspect(d, (handle + 7) % 8, ratioX, ratioY);
    r = {RoundedSide(d.Left, r.Left), RoundedSide(d.Bottom, r.Top), RoundedSide(d.Right, r.Right),
         RoundedSide(d.Top, r.Bottom)};
}
