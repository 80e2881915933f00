// Scrolling by offsets, directions, the window's edges, the wheel and the scroll bars.
#include "library/map/scrolling/ScrollRules.h"
#include "library/map/scrolling/ViewScrollBars.h"
#include "library/map/view/Container.h"

#include "library/core/geometry/DoubleRects.h"

#include <QApplication>
#include <cmath>

// Takes its offsets in flat units, dy before dx. When given, pixels receives the same offset in
// device pixels with the sign of y kept; an empty view returns before it is written.
void TCustomContainer::ScrollBy(TPoint *pixels, std::uint8_t mode, double dy, double dx)
{
    TFlatRect view;
    GetViewFlatRect(view);
    if (IsFlatRectEmpty(view))
        return;
    if (pixels)
        *pixels = {int(std::lround(dx * viewScale)), int(std::lround(dy * viewScale))};
    // Both sides move by the same amount, so the rectangle keeps its size and this is a move, not
    // a zoom.
    ZoomToRect({view.Left + dx, view.Top + dy, view.Right + dx, view.Bottom + dy}, mode);
}

void TCustomContainer::ScrollByDirection(int direction, bool fast, std::uint8_t mode)
{
    TFlatRect view;
    GetViewFlatRect(view);
    const TFlatPoint e = ScrollDirectionVector(direction);
    const double m = fast ? 2 : 1;
    // A step is a fifth of the view, or two fifths when fast: a view 1000 wide scrolled to the
    // right moves by 200. An unknown direction gives a zero vector and so no offset.
    ScrollBy(nullptr, mode, (view.Top - view.Bottom) * m * e.Y / 5,
             (view.Right - view.Left) * m * e.X / 5);
}

bool TCustomContainer::AutoScrollAtEdge(const TPoint &point, std::uint8_t mode)
{
    int overshoot = 0;
    const int direction = EdgeScrollDirection({0, 0, ClientWidth(), ClientHeight()}, point, overshoot);
    if (direction == NoScrollDirection)
        return false;
    // Beyond 24 pixels the step doubles. In a client 100 wide, x = 123 overshoots by 24 and is
    // still slow, while x = 124 is fast.
    ScrollByDirection(direction, overshoot > 24, mode);
    return true;
}

void TCustomContainer::MouseWheelNotch(bool down, Qt::KeyboardModifiers modifiers,
                                       const TPoint &point)
{
    const Qt::KeyboardModifiers relevant =
        modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (relevant == Qt::NoModifier) {
        if (down)
            ZoomOut(&point, 1, true);
        else
            ZoomIn(&point, 1, true);
        return;
    }
    TFlatRect view;
    GetViewFlatRect(view);
    TFlatPoint offset;
    // Shift or Control alone scrolls; other combinations return false and leave the view where it
    // is.
    if (WheelScrollOffset(view, QApplication::wheelScrollLines(), modifiers, down, offset))
        ScrollBy(nullptr, 0, offset.Y, offset.X);
}

bool TCustomContainer::ScrollExtentAndView(TFlatRect &extent, TFlatRect &view)
{
    GetFullExtent(extent);
    if (IsFlatRectEmpty(extent))
        return false;
    GetViewFlatRect(view);
    // Joining the two gives a view that lies partly or wholly outside the full extent a place on
    // the bars.
    extent = UnionDoubleRect(extent, view);
    return true;
}

void TCustomContainer::UpdateScrollBars()
{
    if (scrollBars == ssNone || !handleCreated)
        return;
    // The default thumbs fill their bars, which is what remains when the extent is empty.
    TScrollThumb horizontal, vertical;
    TFlatRect extent, view;
    if (ScrollExtentAndView(extent, view)) {
        horizontal = HorizontalThumb(extent, view);
        vertical = VerticalThumb(extent, view);
    }
    // A page of 0 makes Show disable the bar.
    if (!isEnabled())
        horizontal = vertical = {0, 0};
    if (scrollBars == ssHorizontal || scrollBars == ssBoth) {
        // ScrollBarAction later starts from these stored values. Index 0 is horizontal and 1
        // vertical, matching the bool it uses as index.
        scrollPos[0] = horizontal.Position;
        scrollPage[0] = horizontal.Page;
        scrollBarWidgets->Show(false, horizontal);
    }
    if (scrollBars == ssVertical || scrollBars == ssBoth) {
        scrollPos[1] = vertical.Position;
        scrollPage[1] = vertical.Page;
        scrollBarWidgets->Show(true, vertical);
    }
}

void TCustomContainer::PreviewThumbTrack(bool vertical, int position)
{
    TFlatRect extent, view;
    if (!ScrollExtentAndView(extent, view))
        return;
    TPoint offset;
    if (vertical) {
        // Position 0 is the top of the extent. With an extent from 1000 down to 0, position 4000
        // gives top 750; a view from 900 to 400 in a client 500 high is then previewed 150 pixels
        // off.
        const double top = extent.Top - double(position) / ScrollRange * (extent.Top - extent.Bottom);
        offset.Y = int(std::lround(ClientHeight() * ((view.Top - top) / (view.Top - view.Bottom))));
    } else {
        const double left = extent.Left + double(position) / ScrollRange * (extent.Right - extent.Left);
        offset.X = int(std::lround(ClientWidth() * ((left - view.Left) / (view.Right - view.Left))));
    }
    DrawScrollPreview(*GetContentBitmap(), offset, nullptr);
}

void TCustomContainer::ScrollBarAction(bool vertical, int code, int thumbPosition)
{
    if (code == scThumbTrack) {
        // Tracking never reaches the code below that changes the view; it only draws a preview,
        // and only when enabled.
        if (ScrollTracking)
            PreviewThumbTrack(vertical, thumbPosition & 0xFFFF);
        return;
    }
    int position = 0;
    if (!ScrollCodePosition(code, {scrollPos[vertical], scrollPage[vertical]}, thumbPosition,
                            position))
        return;
    TFlatRect extent, view;
    if (!ScrollExtentAndView(extent, view))
        return;
    const TFlatRect target = vertical ? VerticalScrollView(extent, view, position)
                                      : HorizontalScrollView(extent, view, position);
    // Dropping the thumb after a tracked drag uses mode 0, the other moves mode 2.
    ZoomToRect(target, code == scThumbPosition && ScrollTracking ? 0 : 2);
}
