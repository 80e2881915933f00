#pragma once

#include "library/core/geometry/GeometryTypes.h"

#include <functional>
#include <memory>
#include <vector>

class TCoordinateTransformator;
class TFigure;
class TShapeMultipart;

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
    // The modal input of a polygon (at least 3 points) or a polyline on the active layer: a new
    // shape of ShapeType with one part, in model coordinates; nil when the user aborted it.
    virtual std::unique_ptr<TShapeMultipart> TrackPolygonShape(int ShapeType) = 0;
    virtual std::unique_ptr<TShapeMultipart> TrackPolylineShape(int ShapeType) = 0;
    // The points entered so far in the running input, in flat coordinates.
    virtual std::vector<TFlatPoint> GetTrackedPoints() = 0;

    // Called with every tracked position in flat coordinates while an input runs.
    using TPointTrackingHook = std::function<void(const TFlatPoint &Point)>;
    virtual TPointTrackingHook GetPointTrackingHook() = 0;
    virtual void SetPointTrackingHook(TPointTrackingHook Hook) = 0;
    // Repaints at once; Invalidate repaints when the events are next processed.
    virtual void Repaint() = 0;
    virtual void Invalidate() = 0;
};

// The view's active transformator; a neutral one (plain captions, the flat pick tolerance)
// without a view or an active layer.
TCoordinateTransformator &ShapeRowTransformator(IShapeMapView *View);
