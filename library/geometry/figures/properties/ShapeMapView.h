#pragma once

#include "library/core/geometry/GeometryTypes.h"

#include <functional>
#include <vector>

class TCoordinateTransformator;
class TFigure;

// What the shape property rows and verbs need of the map view that shows them: the
// transformator of its active layer and the flashing of handles. The map view implements it;
// tests stub it.
class IShapeMapView
{
public:
    virtual ~IShapeMapView() = default;
    // Nil when there is no active layer.
    virtual TCoordinateTransformator *GetActiveTransformator() = 0;
    virtual void FlashFigureHandles(TFigure *Figure, const std::vector<int> &Handles) = 0;
    // Flashes points of the active layer, drawn as a polygon or a polyline on every pass.
    virtual void FlashLayerPoints(const TModelPointDynArray &Points, bool Polygon) = 0;
    // Points the user at a point of the active layer.
    virtual void ShowLayerPoint(const TModelPoint &Point) = 0;
    // Moves the mouse pointer to the screen position of a point of the active layer.
    virtual void MovePointerTo(const TModelPoint &Point) = 0;
    // The modal input of one point of the active layer; false when the user aborted it.
    virtual bool TrackLayerPoint(TModelPoint &Point) = 0;

    // Called with every tracked position in flat coordinates while an input runs.
    using TPointTrackingHook = std::function<void(const TFlatPoint &Point)>;
    virtual TPointTrackingHook GetPointTrackingHook() = 0;
    virtual void SetPointTrackingHook(TPointTrackingHook Hook) = 0;
    virtual void Repaint() = 0;
};

// The view's active transformator; a neutral one (plain captions, the flat pick tolerance)
// without a view or an active layer.
TCoordinateTransformator &ShapeRowTransformator(IShapeMapView *View);
