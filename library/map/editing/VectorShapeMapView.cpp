/*
 * Lets the shape property code work on the editing view without knowing its class: calls are
 * forwarded to the view, with its active layer looked up anew where the view asks for one. The
 * modal inputs turn the view's abort exception into false or null, and other exceptions pass
 * through to the caller. The tracking hook is translated both ways between the view's
 * three-argument event and the one-argument hook, so that a hook read, replaced and later set back
 * leaves the event as it was.
 */
#include "library/map/editing/VectorShapeMapView.h"

#include "library/geometry/figures/multiparts/ShapeMultipart.h"
#include "library/map/editing/VectorContainer.h"

#include "platform/base/Exception.h"

#include <QCursor>

namespace {

// The view's own OnTracking handed out as a tracking hook: set back, it is restored exactly.
struct TViewTrackingHook
{
    TCustomContainer *View;
    // A copy of the event's handler, so it stays callable after OnTracking has been replaced.
    std::function<void(QObject *, const TFlatPoint &, TFlatPoint &)> Handler;

    void operator()(const TFlatPoint &Point) const
    {
        // The handler gets Point as the previous point and a copy as the current one; what it
        // writes into the copy ends here.
        TFlatPoint current = Point;
        Handler(View, Point, current);
    }
};

} // namespace

TCompositionLayer *TVectorShapeMapView::ActiveLayer()
{
    return view.GetActiveLayer();
}

TCoordinateTransformator *TVectorShapeMapView::GetActiveTransformator()
{
    TCompositionLayer *layer = ActiveLayer();
    return layer ? view.GetTransformator(layer) : nullptr;
}

void TVectorShapeMapView::FlashFigureHandles(TFigure *Figure, const std::vector<int> &Handles)
{
    view.FlashFigureHandles(Figure, Handles, false);
}

void TVectorShapeMapView::FlashLayerPoints(const TModelPointDynArray &Points, bool Polygon)
{
    // The second argument is the size less one: four points pass 3, an empty array passes -1.
    view.FlashLayerPoints(Points.data(), int(Points.size()) - 1, Polygon ? 3 : 2, {}, false,
                          ActiveLayer());
}

void TVectorShapeMapView::ShowLayerPoint(const TModelPoint &Point)
{
    view.ShowLayerPoint(Point, ActiveLayer());
}

void TVectorShapeMapView::MovePointerTo(const TModelPoint &Point)
{
    const TPoint device = view.GetTransformator(ActiveLayer())->ModelToDevice(Point);
    QCursor::setPos(view.mapToGlobal(QPoint(device.X, device.Y)));
}

bool TVectorShapeMapView::TrackLayerPoint(TModelPoint &Point)
{
    try {
        view.TrackLayerPoint(ActiveLayer(), Point);
        return true;
    } catch (const EAbort &) {
        return false;
    }
}

std::unique_ptr<TShapeMultipart> TVectorShapeMapView::TrackPolygonShape(int ShapeType)
{
    try {
        return view.TrackPolygonShape(std::uint8_t(ShapeType), ActiveLayer());
    } catch (const EAbort &) {
        return nullptr;
    }
}

std::unique_ptr<TShapeMultipart> TVectorShapeMapView::TrackPolylineShape(int ShapeType)
{
    try {
        return view.TrackPolylineShape(std::uint8_t(ShapeType), ActiveLayer());
    } catch (const EAbort &) {
        return nullptr;
    }
}

std::vector<TFlatPoint> TVectorShapeMapView::GetTrackedPoints()
{
    return view.TrackedPoints();
}

IShapeMapView::TPointTrackingHook TVectorShapeMapView::GetPointTrackingHook()
{
    if (!view.OnTracking)
        return {};
    return TViewTrackingHook{&view, view.OnTracking};
}

void TVectorShapeMapView::SetPointTrackingHook(TPointTrackingHook Hook)
{
    // Three cases: an empty hook clears the event, one that came from GetPointTrackingHook is
    // unwrapped, and a foreign one is wrapped. Without the unwrapping each read and set back would
    // add a layer and lose the real previous point.
    if (!Hook) {
        view.OnTracking = nullptr;
    } else if (const auto *own = Hook.target<TViewTrackingHook>()) {
        view.OnTracking = own->Handler;
    } else {
        view.OnTracking = [Hook](QObject *, const TFlatPoint &, TFlatPoint &current) { Hook(current); };
    }
}

void TVectorShapeMapView::Repaint()
{
    // Done first because repaint() paints before it returns; Invalidate below uses update(), which
    // just queues the painting.
    view.Mirror().Invalidate();
    view.repaint();
}

void TVectorShapeMapView::Invalidate()
{
    view.Mirror().Invalidate();
    view.update();
}
