/*
 * Decides how modal point input proceeds, as functions of the kind, the point count and the
 * positions. ContinuesAfterPoint tells whether more points are wanted and ReleaseEntersPoint
 * whether letting go of the button counts as one, while the others shape the result or map keys to
 * commands. The one piece of shared state is the set behind ReleaseEndingKinds, which callers can
 * modify.
 */
#include "library/map/tracking/TrackRules.h"

#include "library/map/tracking/TrackErrors.h"

#include "library/core/geometry/AngleGeometry.h"

#include <cmath>
#include <cstdlib>

bool IsDragKind(int kind)
{
    return (kind >= 3 && kind <= 6) || (kind >= 8 && kind <= 13);
}

bool IsOpenKind(int kind)
{
    return kind == 2 || (kind >= 14 && kind <= 16);
}

std::set<int> &ReleaseEndingKinds()
{
    static std::set<int> kinds{4, 6, 9};
    return kinds;
}

// Count includes the point just entered: kind 8 goes on at 1 and stops at 2. Kind 7 stops at its
// first point, because its size is already fixed.
bool ContinuesAfterPoint(int kind, int count)
{
    if (kind == 1)
        return count < 1;
    if ((kind >= 3 && kind <= 6) || (kind >= 8 && kind <= 13))
        return count < 2;
    if (kind == 7)
        return false;
    return true;
}

bool ReleaseEntersPoint(int kind, int count, const TPoint &release, const TPoint &firstPoint)
{
    if (!IsDragKind(kind))
        return false;
    if (ReleaseEndingKinds().contains(kind) || count > 1)
        return true;
    const double dx = release.X - firstPoint.X;
    const double dy = release.Y - firstPoint.Y;
    // A press at (100, 100) released at (103, 104) is exactly 5 pixels away and enters nothing;
    // released at (104, 104) it is about 5.7 away and enters the point.
    return std::hypot(dx, dy) > PixelTolerance;
}

TFlatRect TwoPointRect(const TFlatPoint &first, const TFlatPoint &second,
                       const TPoint &firstDevice, const TPoint &secondDevice)
{
    // The test uses device positions, so it does not depend on the view scale: X 10 and 12 throw,
    // X 10 and 13 pass.
    if (std::abs(firstDevice.X - secondDevice.X) <= 2 || std::abs(firstDevice.Y - secondDevice.Y) <= 2)
        throw EPointTracked();
    TFlatRect rect{first.X, second.Y, second.X, first.Y};
    if (rect.Left > rect.Right)
        std::swap(rect.Left, rect.Right);
    if (rect.Bottom > rect.Top)
        std::swap(rect.Bottom, rect.Top);
    return rect;
}

void AngleSnap(std::span<const TFlatPoint> points, TFlatPoint &p)
{
    if (points.empty())
        return;
    if (points.size() == 1)
        SnapToAngleStep(points.back(), p, 15);
    else
        SnapToRelativeAngleStep(points[points.size() - 2], points.back(), p, true, 15);
}

TPoint FitAspectRect(const TPoint &first, const TPoint &cursor, int width, int height)
{
    const int dx = cursor.X - first.X;
    const int dy = cursor.Y - first.Y;
    if (!(std::abs(dy) > 1 && std::abs(dx) > 1 && width > 4 && height > 4))
        return {first.X, first.Y + 1};
    const double w = width - 4;
    const double h = height - 4;
    // Right-and-up or left-and-down mirrors the derived side.
    const int mirror = (dx > 0) == (dy > 0) ? 1 : -1;
    // The side that reaches further for the aspect is kept and the other derived. With width 104
    // and height 54 the aspect is 100 : 50, so from (0, 0) a cursor at (80, 10) gives (80, 40) and
    // one at (10, 80) gives (160, 80).
    if (std::fabs(h * dx) >= std::fabs(double(dy) * w))
        return {cursor.X, first.Y + mirror * int(std::lround(h * dx / w))};
    return {first.X + mirror * int(std::lround(w * dy / h)), cursor.Y};
}

int TrackKeyCommand(std::uint16_t key)
{
    switch (key) {
    // 32 and 45 are the virtual keys of Space and Insert. The digit cases match the main key row;
    // the numeric keypad has other key numbers and yields -1.
    case 32: return 21;
    case 45: return 10;
    case '1': return 19;
    case '2': return 11;
    case '3': return 12;
    case '4': return 13;
    case '5': return 14;
    case '6': return 20;
    case '7': return 15;
    case '8': return 16;
    case '9': return 17;
    case '0': return 18;
    default: return -1;
    }
}
