#pragma once

#include "library/core/geometry/GeometryTypes.h"

#include <Qt>

// The arithmetic of zooming and scrolling a map view, apart from the view itself. Flat
// rectangles have y upwards (Top the largest y).

// The range of the view's own scroll bars.
constexpr int ScrollRange = 16000;

// The factor of one zoom step.
double ZoomStepFactor(bool fine);

// The view rectangle after a zoom by k (> 1 in, < 1 out) that keeps the flat point p fixed.
TFlatRect ZoomAroundPoint(const TFlatRect &view, const TFlatPoint &p, double k);

// The rectangle a view fits for r: a segment gets a side of 0.002 of its length; false for an
// empty rectangle or a single point (nothing to fit).
bool FittableRect(const TFlatRect &r, TFlatRect &result);

// The full extent with a margin of 5 % of its size on every side.
TFlatRect FullExtentWithMargin(const TFlatRect &extent);

// Scroll directions for edge scrolling: 0 up, clockwise to 7 up-left; 8 none.
constexpr int NoScrollDirection = 8;
// The (x, y) multipliers of a fifth of the view for a direction.
TFlatPoint ScrollDirectionVector(int direction);
// The direction that leads from the client rectangle towards a point outside it, and the
// larger overshoot in pixels; NoScrollDirection inside it.
int EdgeScrollDirection(const TRect &client, const TPoint &point, int &overshoot);

// One scroll bar's thumb.
struct TScrollThumb
{
    int Position = 0;
    int Page = ScrollRange;
    bool operator==(const TScrollThumb &) const = default;
};
// The thumbs of both bars for the view v over the extent e (already joined with v); an
// empty extent or a view that covers it fills the bar.
TScrollThumb HorizontalThumb(const TFlatRect &e, const TFlatRect &v);
TScrollThumb VerticalThumb(const TFlatRect &e, const TFlatRect &v);

// The scroll-bar codes of the window's own bars.
enum TScrollCode {
    scLineUp = 0, scLineDown = 1, scPageUp = 2, scPageDown = 3, scThumbPosition = 4,
    scThumbTrack = 5, scTop = 6, scBottom = 7, scFineDown = 126, scFineUp = 127
};
// The position a code moves the thumb to from thumb; false for codes that do not move it
// (thumb tracking only previews).
bool ScrollCodePosition(int code, const TScrollThumb &thumb, int thumbPosition, int &position);

// The view rectangle that a thumb at position shows, the view keeping its size.
TFlatRect HorizontalScrollView(const TFlatRect &e, const TFlatRect &v, int position);
TFlatRect VerticalScrollView(const TFlatRect &e, const TFlatRect &v, int position);

// How far the wheel moves the view (dx, dy in flat units, y upwards) for one notch turned
// down (down > 0) or up, with the system's scroll lines; false when the modifiers do not
// scroll (no modifier zooms, the others do nothing). Scroll lines of 0 or fewer count as 1.
bool WheelScrollOffset(const TFlatRect &v, int scrollLines, Qt::KeyboardModifiers modifiers,
                       bool down, TFlatPoint &offset);

// The scroll-bar code of a QAbstractSlider::SliderAction of the view's own bars; -1 for an
// action that has none (no action).
int ScrollActionCode(int sliderAction);
