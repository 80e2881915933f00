// Interactive zooms: the user drags the new visible area (zoom in) or the area the current
// one shrinks to (zoom out); a click zooms by a step at the cursor.
#include "library/map/modes/StandardModes.h"
#include "library/map/tracking/TrackErrors.h"
#include "library/map/view/Container.h"

#include <QCursor>
#include <QGuiApplication>
#include <cmath>

namespace {

// The cursor override for the duration of an interactive zoom.
class CursorDuringInput
{
public:
    CursorDuringInput(TCustomContainer &view, TCursor cursor) : view(view), saved(view.CursorOverride())
    {
        view.SetCursorOverride(cursor);
    }
    ~CursorDuringInput() { view.SetCursorOverride(saved); }

private:
    TCustomContainer &view;
    TCursor saved;
};

} // namespace

void TCustomContainer::ZoomInByRect()
{
    const double wanted = viewScale * 1.001;
    if (std::fabs(ValidateScale(wanted) - wanted) > viewScale * 1e-10)
        return;
    TFlatRect rect;
    try {
        CursorDuringInput cursor(*this, GetZoomInCursor({}, Qt::LeftButton));
        TrackZoomRect(rect);
    } catch (const EPointTracked &) {
        const QPoint at = mapFromGlobal(QCursor::pos());
        const TPoint point = trackPoints.empty() ? TPoint{at.x(), at.y()} : FlatToClient(trackPoints[0]);
        ZoomIn(&point, 2, false);
        return;
    }
    ZoomToRect(rect, 2);
}

void TCustomContainer::ZoomOutByRect()
{
    const double wanted = viewScale * 0.999;
    if (std::fabs(ValidateScale(wanted) - wanted) > viewScale * 1e-10)
        return;
    TFlatRect rect;
    try {
        CursorDuringInput cursor(*this, GetZoomOutCursor({}, Qt::LeftButton));
        HideCrossHair();
        if (MasterContainer)
            DrawMasterFrame(GetContentBitmap()->Canvas());
        TrackZoomRect(rect);
    } catch (const EPointTracked &) {
        const QPoint at = mapFromGlobal(QCursor::pos());
        const TPoint point = trackPoints.empty() ? TPoint{at.x(), at.y()} : FlatToClient(trackPoints[0]);
        try {
            ZoomOut(&point, 2, false);
        } catch (...) {
            update();
            throw;
        }
        return;
    }
    TFlatRect view;
    GetViewFlatRect(view);
    const double c = (rect.Right - rect.Left) / (view.Right - view.Left);
    const double scale = ValidateScale(viewScale * c);
    if (std::fabs(scale - viewScale * c) <= viewScale * 1e-10) {
        // The whole picture shrinks into the dragged rectangle.
        SetView({flatOrigin.X - (rect.Left - flatOrigin.X) / c,
                 flatOrigin.Y - (rect.Top - flatOrigin.Y) / c}, 2, scale);
    } else {
        SetScaleKeepCenter(2, scale);
    }
}
