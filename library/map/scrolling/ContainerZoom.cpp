// Zooming, centring and fitting rectangles: every change ends in SetView.
#include "library/map/scrolling/ScrollRules.h"
#include "library/map/view/Container.h"
#include "library/map/view/ViewRules.h"

#include "library/core/geometry/DoubleRects.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

double Width(const TFlatRect &r)
{
    return r.Right - r.Left;
}

double Height(const TFlatRect &r)
{
    return r.Top - r.Bottom;
}

} // namespace

// With a point, the flat position under it stays in place; without one, the centre of the view
// does.
void TCustomContainer::ZoomIn(const TPoint *point, std::uint8_t mode, bool fine)
{
    // Validated before the ratio is taken, so the rectangle below is built for the scale that is
    // allowed, not the one asked for.
    const double scale = ValidateScale(viewScale * ZoomStepFactor(fine));
    if (!point) {
        SetScaleKeepCenter(mode, scale);
        return;
    }
    const TFlatPoint p = GetTransformator(nullptr)->DeviceToFlat(*point);
    TFlatRect view;
    GetViewFlatRect(view);
    ZoomToRect(ZoomAroundPoint(view, p, scale / viewScale), mode);
}

void TCustomContainer::ZoomOut(const TPoint *point, std::uint8_t mode, bool fine)
{
    const double scale = ValidateScale(viewScale / ZoomStepFactor(fine));
    if (!point) {
        SetScaleKeepCenter(mode, scale);
        return;
    }
    const TFlatPoint p = GetTransformator(nullptr)->DeviceToFlat(*point);
    TFlatRect view;
    GetViewFlatRect(view);
    // Zooming out multiplies the distances by scale / S', which is what dividing by the
    // inverse ratio does.
    ZoomToRect(ZoomAroundPoint(view, p, scale / viewScale), mode);
}

void TCustomContainer::SetScaleKeepCenter(std::uint8_t mode, double scale)
{
    if (scale == 0)
        return;
    const double validated = ValidateScale(scale);
    // A scale that validation brings back to the current one ends here, without a call to SetView.
    if (SameViewValue(validated, viewScale))
        return;
    const double w = ClientWidth();
    const double h = ClientHeight();
    // Half of the change in visible size goes to each side. For a client 1000 wide going from
    // scale 1 to 2, the visible width drops from 1000 to 500 and the origin moves right by 250.
    // The origin is the top left corner and flat y grows upwards, hence the opposite sign for Y.
    const TFlatPoint origin{flatOrigin.X + (w / viewScale - w / validated) / 2,
                            flatOrigin.Y - (h / viewScale - h / validated) / 2};
    SetView(origin, mode, validated);
}

void TCustomContainer::CenterOn(const TFlatPoint &point, std::uint8_t mode, double scale)
{
    if (scale == 0)
        return;
    const double w = ClientWidth();
    const double h = ClientHeight();
    // Steps back from the centre to the top left corner: 800 pixels at scale 2 put it 200 units to
    // the left. The scale is passed on without validation here.
    SetView({point.X - (w / 2) / scale, point.Y + (h / 2) / scale}, mode, scale);
}

void TCustomContainer::ZoomToRect(const TFlatRect &rect, std::uint8_t mode)
{
    try {
        TFlatRect fitted;
        if (!FittableRect(rect, fitted))
            return;
        // The smaller ratio wins so that the whole rectangle fits: 400 x 100 in a client of 800 x
        // 600 gives min(2, 6) = 2. FittableRect has already given a segment some thickness, which
        // keeps the divisors from being zero.
        const double scale = std::min(ClientWidth() / Width(fitted), ClientHeight() / Height(fitted));
        CenterOn(DoubleRectCenter(fitted), mode, scale);
    } catch (...) {
        // A rectangle that cannot be shown leaves the view as it is.
    }
}

void TCustomContainer::ZoomToFullExtent(std::uint8_t mode)
{
    TFlatRect extent;
    GetFullExtent(extent);
    if (IsFlatRectEmpty(extent))
        return;
    ZoomToRect(FullExtentWithMargin(extent), mode);
}

// Returns true when it asked for another view, false when the rectangle is empty or already wholly
// visible.
bool TCustomContainer::ShowFlatRect(const TFlatRect &rect, std::uint8_t mode)
{
    if (IsFlatRectEmpty(rect))
        return false;
    TFlatRect view;
    GetViewFlatRect(view);
    // Too large in just one direction is enough to need a smaller scale, so moving the view would
    // not do.
    if (Width(rect) > Width(view) || Height(rect) > Height(view)) {
        ZoomToRect(InflateDoubleRectXY(rect, Width(rect), Height(rect)), mode);
        return true;
    }
    if (rect.Left >= view.Left && rect.Right <= view.Right && rect.Bottom >= view.Bottom
        && rect.Top <= view.Top)
        return false;
    const TFlatPoint c = DoubleRectCenter(rect);
    const double halfWidth = Width(view) / 2;
    const double halfHeight = Height(view) / 2;
    // Built with the view's own size around the rectangle's centre, so the view moves but keeps
    // its scale.
    ZoomToRect({c.X - halfWidth, c.Y + halfHeight, c.X + halfWidth, c.Y - halfHeight}, mode);
    return true;
}

bool TCustomContainer::EnsureFlatPointVisible(const TFlatPoint &point, std::uint8_t mode)
{
    TFlatRect view;
    GetViewFlatRect(view);
    // A point exactly on the border counts as visible.
    if (point.X >= view.Left && point.X <= view.Right && point.Y <= view.Top
        && point.Y >= view.Bottom)
        return false;
    CenterOn(point, mode, viewScale);
    return true;
}

QImage TCustomContainer::GetViewBitmap()
{
    // At least one pixel each way, since a QImage without size is null and cannot be painted on.
    QImage picture(std::max(ClientWidth(), 1), std::max(ClientHeight(), 1), QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.drawImage(0, 0, GetContentBitmap()->Image());
    return picture;
}
