/*
 * Holds the calculations behind zooming and scrolling; the functions keep no state and touch no
 * view. For the scroll bars, an extent and a view become a thumb measured against ScrollRange, a
 * scroll code turns that thumb into a new position, and the position becomes a view rectangle
 * again. Edge and wheel scrolling give a direction or an offset for the caller to apply. Flat y
 * grows upwards while device y and vertical thumb positions grow downwards, so the vertical
 * formulas change the sign.
 */
#include "library/map/scrolling/ScrollRules.h"

#include "library/core/geometry/DoubleRects.h"

#include <QAbstractSlider>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

double Width(const TFlatRect &r)
{
    return r.Right - r.Left;
}

double Height(const TFlatRect &r)
{
    return r.Top - r.Bottom;
}

int RoundToInt(double value)
{
    return int(std::lround(value));
}

// A view too small for one unit keeps the smallest thumb; nothing to scroll (a negative page)
// and a thumb that does not fit the bar fill it.
TScrollThumb FittedThumb(int position, int page)
{
    if (page == 0)
        page = 1;
    else if (page < 0)
        page = 0;
    // The 0 made from a negative page is caught here and fills the bar. The largest page kept is
    // 15999.
    if (page < 1 || page > ScrollRange - 1)
        return {0, ScrollRange};
    return {position, page};
}

} // namespace

double ZoomStepFactor(bool fine)
{
    return fine ? 1.1 : 1.25;
}

TFlatRect ZoomAroundPoint(const TFlatRect &view, const TFlatPoint &p, double k)
{
    // Divides the distance from p to each side by k, which must not be 0. With a view from 0 to
    // 100, p at 20 and k = 2, the new sides are 10 and 60, and p still lies a fifth of the way
    // across.
    return {p.X - (p.X - view.Left) / k, p.Y + (view.Top - p.Y) / k,
            p.X + (view.Right - p.X) / k, p.Y - (p.Y - view.Bottom) / k};
}

bool FittableRect(const TFlatRect &r, TFlatRect &result)
{
    if (IsFlatRectEmpty(r))
        return false;
    result = r;
    const double width = Width(r);
    const double height = Height(r);
    if (width == 0 && height == 0)
        return false;
    // Without some width the scale for fitting would divide by zero. A vertical segment 10 high
    // gets 0.01 on either side, 0.02 in all.
    if (width == 0) {
        result.Left -= height * 0.001;
        result.Right += height * 0.001;
    } else if (height == 0) {
        result.Bottom -= width * 0.001;
        result.Top += width * 0.001;
    }
    return true;
}

TFlatRect FullExtentWithMargin(const TFlatRect &extent)
{
    // An extent 200 wide grows by 10 on both sides, to 220.
    const double dx = Width(extent) * 0.05;
    const double dy = Height(extent) * 0.05;
    return {extent.Left - dx, extent.Top + dy, extent.Right + dx, extent.Bottom - dy};
}

TFlatPoint ScrollDirectionVector(int direction)
{
    // The order is the direction numbering itself, and EdgeScrollDirection searches the same
    // table, so entries cannot be moved on their own.
    static constexpr TFlatPoint vectors[] = {{0, 1},  {1, 1},   {1, 0},  {1, -1},
                                             {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}};
    if (direction < 0 || direction >= NoScrollDirection)
        return {0, 0};
    return vectors[direction];
}

int EdgeScrollDirection(const TRect &client, const TPoint &point, int &overshoot)
{
    int ix = 0, iy = 0, dx = 0, dy = 0;
    if (point.X < client.Left) {
        ix = -1;
        dx = client.Left - point.X;
    } else if (point.X >= client.Right) {
        ix = 1;
        // Right and Bottom lie just outside the client, so a point exactly on them already
        // overshoots by 1.
        dx = point.X - client.Right + 1;
    }
    if (point.Y < client.Top) {
        iy = -1;
        dy = client.Top - point.Y;
    } else if (point.Y >= client.Bottom) {
        iy = 1;
        dy = point.Y - client.Bottom + 1;
    }
    overshoot = std::max(dx, dy);
    // Device y grows downwards: above the client (iy -1) scrolls up.
    for (int direction = 0; direction < NoScrollDirection; ++direction) {
        // Inside the client both signs are 0, which matches no vector, so the loop runs out and no
        // direction is returned.
        const TFlatPoint v = ScrollDirectionVector(direction);
        if (int(v.X) == ix && int(v.Y) == -iy)
            return direction;
    }
    return NoScrollDirection;
}

TScrollThumb HorizontalThumb(const TFlatRect &e, const TFlatRect &v)
{
    // The negated comparison also fills the bar when a size is not a number.
    if (IsFlatRectEmpty(e) || !(Width(e) > Width(v)))
        return FittedThumb(0, -1);
    // For an extent from 0 to 1000 and a view from 250 to 500, position and page both become 4000.
    return FittedThumb(RoundToInt((v.Left - e.Left) / Width(e) * ScrollRange),
                       RoundToInt(Width(v) / Width(e) * ScrollRange));
}

TScrollThumb VerticalThumb(const TFlatRect &e, const TFlatRect &v)
{
    if (IsFlatRectEmpty(e) || !(Height(e) > Height(v)))
        return FittedThumb(0, -1);
    // Measured from the top, because position 0 is the upper end of the bar.
    return FittedThumb(RoundToInt((e.Top - v.Top) / Height(e) * ScrollRange),
                       RoundToInt(Height(v) / Height(e) * ScrollRange));
}

bool ScrollCodePosition(int code, const TScrollThumb &thumb, int thumbPosition, int &position)
{
    // From position 4000 with page 1000, a line moves by 200, a fine step by 20 and a page by
    // 1000; the bottom is 15000. For an unknown code, position is left unwritten.
    const int p = thumb.Position;
    const int g = thumb.Page;
    switch (code) {
    case scLineUp: position = p - g / 5; return true;
    case scLineDown: position = p + g / 5; return true;
    case scPageUp: position = p - g; return true;
    case scPageDown: position = p + g; return true;
    case scThumbPosition: position = thumbPosition & 0xFFFF; return true;
    case scTop: position = 0; return true;
    case scBottom: position = ScrollRange - g; return true;
    case scFineDown: position = p + g / 50; return true;
    case scFineUp: position = p - g / 50; return true;
    default: return false;
    }
}

TFlatRect HorizontalScrollView(const TFlatRect &e, const TFlatRect &v, int position)
{
    // Reverses HorizontalThumb: position 4000 over an extent from 0 to 1000 puts the left side
    // back at 250.
    const double left = e.Left + Width(e) * position / ScrollRange;
    return {left, v.Top, left + Width(v), v.Bottom};
}

TFlatRect VerticalScrollView(const TFlatRect &e, const TFlatRect &v, int position)
{
    const double top = e.Top - Height(e) * position / ScrollRange;
    return {v.Left, top, v.Right, top - Height(v)};
}

bool WheelScrollOffset(const TFlatRect &v, int scrollLines, Qt::KeyboardModifiers modifiers,
                       bool down, TFlatPoint &offset)
{
    const Qt::KeyboardModifiers relevant =
        modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    // With 3 lines this is 40, so a view 300 high moves by 40 * 300 / 3000 = 4 units a notch.
    const double lines = 120.0 / std::max(scrollLines, 1);
    const double sign = down ? 1 : -1;
    // Compared for equality, so Shift together with Control matches neither branch.
    if (relevant == Qt::ShiftModifier) {
        offset = {0, -sign * lines * Height(v) / 3000};
        return true;
    }
    if (relevant == Qt::ControlModifier) {
        offset = {sign * lines * Width(v) / 3000, 0};
        return true;
    }
    return false;
}

int ScrollActionCode(int sliderAction)
{
    switch (sliderAction) {
    case QAbstractSlider::SliderSingleStepSub: return scLineUp;
    case QAbstractSlider::SliderSingleStepAdd: return scLineDown;
    case QAbstractSlider::SliderPageStepSub: return scPageUp;
    case QAbstractSlider::SliderPageStepAdd: return scPageDown;
    case QAbstractSlider::SliderToMinimum: return scTop;
    case QAbstractSlider::SliderToMaximum: return scBottom;
    case QAbstractSlider::SliderMove: return scThumbTrack;
    // Cannot be 0, since that is the code scLineUp.
    default: return -1;
    }
}
