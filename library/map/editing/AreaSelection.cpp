// Selecting figures or handles by an area that the user tracks: a rectangle, a polygon or a
// circle, by the view's selection mode.
#include "library/map/editing/VectorContainer.h"
#include "library/map/editing/VectorModes.h"

#include "library/core/containers/TypedPacks.h"
#include "library/core/geometry/SegmentGeometry.h"
#include "library/map/tracking/TrackErrors.h"
#include "library/map/tracking/TrackRules.h"

#include <cmath>

namespace {

// For the duration of an area tracking: no snapping of tracked points, and a release enters
// the second point of a rectangle with division lines (3) and of a circle (8).
class AreaTrackingSettings
{
public:
    explicit AreaTrackingSettings(TVectorContainer &view) : view(view), adjust(view.AdjustTracking)
    {
        view.AdjustTracking = false;
        ReleaseEndingKinds().insert({3, 8});
    }
    ~AreaTrackingSettings()
    {
        ReleaseEndingKinds().erase(3);
        ReleaseEndingKinds().erase(8);
        view.AdjustTracking = adjust;
        view.update();
    }
    AreaTrackingSettings(const AreaTrackingSettings &) = delete;
    AreaTrackingSettings &operator=(const AreaTrackingSettings &) = delete;

private:
    TVectorContainer &view;
    bool adjust;
};

bool IsRectangleMode(TContainerSelectMode mode)
{
    return mode == smInsideRect || mode == smByRect;
}

bool IsCircleMode(TContainerSelectMode mode)
{
    return mode == smInsideCircle || mode == smByCircle;
}

// Tracks the shape of the view's selection mode (figureKinds: the selection rectangle and
// circle; otherwise the rectangle with division lines and the plain circle). A rectangle of 2
// pixels or less either way, or a circle of a radius under 2 pixels, is a plain click.
TSelectionShape TrackArea(TVectorContainer &view, bool figureKinds)
{
    const TContainerSelectMode mode = view.ContainerSelectMode;
    TSelectionShape shape;
    TContainerLayerTransformator &t = *view.GetTransformator(nullptr);
    if (IsRectangleMode(mode) || IsCircleMode(mode)) {
        const bool circle = IsCircleMode(mode);
        view.TrackPoints(circle ? (figureKinds ? 9 : 8) : (figureKinds ? 4 : 3), nullptr);
        if (view.TrackedPoints().size() < 2)
            throw EPointTracked();
        shape.Kind = circle ? TSelectionShape::skCircle : TSelectionShape::skRectangle;
        shape.Points = {view.TrackedPoints()[0], view.TrackedPoints()[1]};
        const TPoint a = t.FlatToDevice(shape.Points[0]);
        const TPoint b = t.FlatToDevice(shape.Points[1]);
        if (circle ? std::hypot(a.X - b.X, a.Y - b.Y) < 2
                   : std::abs(a.X - b.X) <= 2 || std::abs(a.Y - b.Y) <= 2)
            throw EPointTracked();
    } else {
        shape.Kind = TSelectionShape::skPolygon;
        shape.Points = view.TrackPolygon(nullptr);
    }
    return shape;
}

bool IsInsideMode(TContainerSelectMode mode)
{
    return mode == smInsideRect || mode == smInsidePolygon || mode == smInsideCircle;
}

} // namespace

void SelectFiguresInArea(TVectorContainer &view, TFigurePack &pack)
{
    AreaTrackingSettings settings(view);
    const TSelectionShape shape = TrackArea(view, true);
    bool inside = IsInsideMode(view.ContainerSelectMode);
    if (shape.Kind != TSelectionShape::skPolygon && shape.Points[0].X > shape.Points[1].X)
        inside = !inside;
    view.SelectFiguresInShape(view.GetActiveVectorLayer(), shape, inside, pack);
    for (int i = pack.Count() - 1; i >= 0; --i)
        if (!VisibleFigureFilter(pack.GetFigure(i)))
            pack.Remove(pack.GetFigure(i), true);
}

void SelectHandlesInArea(TVectorContainer &view, TIntegerPack &pack)
{
    AreaTrackingSettings settings(view);
    TVectorLayer *layer = view.GetActiveVectorLayer();
    TFigure *figure = view.GetSingleSelectedFigure();
    if (!layer || !figure)
        return;
    TContainerLayerTransformator &t = *view.GetTransformator(layer);
    try {
        const TSelectionShape shape = TrackArea(view, false);
        const int count = view.GetFigureHandleCount(layer, figure);
        for (int i = 0; i < count; ++i) {
            const TAdjustPoint handle = view.GetFigureHandle(layer, figure, i);
            if (handle.Kind != 5 && handle.Enabled && shape.Contains(t.ModelToFlat(handle.Point)))
                pack.Add(i, false);
        }
    } catch (const Exception &) {
        const TModelPoint at = t.FlatToModel(t.DeviceToFlat(view.MouseDownPos()));
        const int index = view.FindHandleAt(layer, figure, true, at);
        if (index >= 0)
            pack.Add(index, false);
    }
}
