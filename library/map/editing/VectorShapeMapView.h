#pragma once

#include "library/geometry/figures/properties/ShapeMapView.h"

class TCompositionLayer;
class TVectorContainer;

// The editing view as the shape property rows and their verbs use it: points are those of the
// view's active layer; flashing, pointing out and the modal inputs are the view's own, and the
// point-tracking hook is the view's OnTracking event. An input the user aborts answers false
// or nil.
class TVectorShapeMapView : public IShapeMapView
{
public:
    explicit TVectorShapeMapView(TVectorContainer &View) : view(View) {}

    TCoordinateTransformator *GetActiveTransformator() override;
    void FlashFigureHandles(TFigure *Figure, const std::vector<int> &Handles) override;
    void FlashLayerPoints(const TModelPointDynArray &Points, bool Polygon) override;
    void ShowLayerPoint(const TModelPoint &Point) override;
    void MovePointerTo(const TModelPoint &Point) override;
    bool TrackLayerPoint(TModelPoint &Point) override;
    std::unique_ptr<TShapeMultipart> TrackPolygonShape(int ShapeType) override;
    std::unique_ptr<TShapeMultipart> TrackPolylineShape(int ShapeType) override;
    std::vector<TFlatPoint> GetTrackedPoints() override;
    TPointTrackingHook GetPointTrackingHook() override;
    void SetPointTrackingHook(TPointTrackingHook Hook) override;
    void Repaint() override;
    void Invalidate() override;

private:
    TCompositionLayer *ActiveLayer();

    TVectorContainer &view;
};
