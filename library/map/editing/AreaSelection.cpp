// Selecting figures or handles by an area that the user tracks with the view's shape inputs:
// a rectangle, a polygon or a circle, by the view's selection mode. A rectangle of 2 pixels or
// less either way, or a circle of a radius under 2 pixels, ends as a plain click.
#include "library/map/editing/VectorContainer.h"
#include "library/map/editing/VectorModes.h"

#include "library/core/containers/TypedPacks.h"
#include "library/geometry/figures/multiparts/ShapeMultipart.h"
#include "library/map/tracking/TrackRules.h"

#include "platform/base/Exception.h"

#include <cstdint>
#include <memory>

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

bool IsInsideMode(TContainerSelectMode mode)
{
    return mode == smInsideRect || mode == smInsidePolygon || mode == smInsideCircle;
}

// The tracked areas are polygons in the model coordinates of the view's own transformator.
constexpr std::uint8_t AreaShapeType = 5;

// The selection rectangle or circle, or a polygon; rightToLeft tells whether a rectangle or
// circle was dragged from right to left.
std::unique_ptr<TShapeMultipart> TrackFigureArea(TVectorContainer &view, bool &rightToLeft)
{
    rightToLeft = false;
    const TContainerSelectMode mode = view.ContainerSelectMode;
    if (IsRectangleMode(mode))
        return view.TrackSelectRectShape(AreaShapeType, nullptr, rightToLeft);
    if (IsCircleMode(mode))
        return view.TrackSelectCircleShape(AreaShapeType, nullptr, rightToLeft);
    return view.TrackPolygonShape(AreaShapeType, nullptr);
}

// The plain rectangle, the plain circle, or a polygon.
std::unique_ptr<TShapeMultipart> TrackHandleArea(TVectorContainer &view)
{
    const TContainerSelectMode mode = view.ContainerSelectMode;
    if (IsRectangleMode(mode))
        return view.TrackGridRectShape(AreaShapeType, 0, 0, nullptr);
    if (IsCircleMode(mode))
        return view.TrackCircleShape(AreaShapeType, nullptr);
    return view.TrackPolygonShape(AreaShapeType, nullptr);
}

} // namespace

void SelectFiguresInArea(TVectorContainer &view, TFigurePack &pack)
{
    AreaTrackingSettings settings(view);
    bool rightToLeft = false;
    const std::unique_ptr<TShapeMultipart> shape = TrackFigureArea(view, rightToLeft);
    const bool inside = IsInsideMode(view.ContainerSelectMode) != rightToLeft;
    view.SelectFiguresInShape(view.GetActiveVectorLayer(), *shape, inside, pack);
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
    TContainerLayerTransformator &layerT = *view.GetTransformator(layer);
    try {
        const std::unique_ptr<TShapeMultipart> shape = TrackHandleArea(view);
        // Handles are in the layer's model coordinates, the shape in the view's own.
        TContainerLayerTransformator &viewT = *view.GetTransformator(nullptr);
        const int count = view.GetFigureHandleCount(layer, figure);
        for (int i = 0; i < count; ++i) {
            const TAdjustPoint handle = view.GetFigureHandle(layer, figure, i);
            if (handle.Kind != 5 && handle.Enabled
                && shape->ContainsPoint(viewT.FlatToModel(layerT.ModelToFlat(handle.Point)), false))
                pack.Add(i, false);
        }
    } catch (const Exception &) {
        const TModelPoint at = layerT.FlatToModel(layerT.DeviceToFlat(view.MouseDownPos()));
        const int index = view.FindHandleAt(layer, figure, true, at);
        if (index >= 0)
            pack.Add(index, false);
    }
}
