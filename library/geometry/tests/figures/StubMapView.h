#pragma once

#include "library/geometry/figures/multiparts/ShapeMultipart.h"
#include "library/geometry/figures/properties/ShapeMapView.h"

#include <functional>
#include <utility>
#include <vector>

// A map view that hands out a transformator, writes down what the rows and verbs ask of it
// and answers a point input with the positions and result the test gives.
class StubMapView : public IShapeMapView
{
public:
    explicit StubMapView(TCoordinateTransformator *Transformator = nullptr) : transformator(Transformator) {}

    TCoordinateTransformator *GetActiveTransformator() override { return transformator; }
    void FlashFigureHandles(TFigure *Figure, const std::vector<int> &Handles) override
    {
        flashes.emplace_back(Figure, Handles);
    }
    void FlashLayerPoints(const TModelPointDynArray &Points, bool Polygon) override
    {
        flashedPoints.push_back(Points);
        flashedAsPolygon = Polygon;
    }
    void ShowLayerPoint(const TModelPoint &Point) override { shown.push_back(Point); }
    void MovePointerTo(const TModelPoint &Point) override { pointer = Point; }
    // Runs the tracking hook with every position of Track, then gives Picked (or aborts).
    bool TrackLayerPoint(TModelPoint &Point) override
    {
        for (const TFlatPoint &position : track)
            if (hook)
                hook(position);
        if (duringTrack)
            duringTrack();
        if (abort)
            return false;
        Point = picked;
        return true;
    }
    // Enters every position of Track (the hook sees each as the pointer first), then gives a
    // shape of Drawn (or aborts).
    std::unique_ptr<TShapeMultipart> TrackPolygonShape(int ShapeType) override { return TrackShape(ShapeType, true); }
    std::unique_ptr<TShapeMultipart> TrackPolylineShape(int ShapeType) override
    {
        return TrackShape(ShapeType, false);
    }
    std::vector<TFlatPoint> GetTrackedPoints() override { return entered; }
    TPointTrackingHook GetPointTrackingHook() override { return hook; }
    void SetPointTrackingHook(TPointTrackingHook Hook) override { hook = std::move(Hook); }
    void Repaint() override { ++repaints; }
    void Invalidate() override { ++invalidations; }

    std::vector<std::pair<TFigure *, std::vector<int>>> flashes;
    std::vector<TModelPointDynArray> flashedPoints;
    bool flashedAsPolygon = false;
    std::vector<TModelPoint> shown;
    TModelPoint pointer{};
    std::vector<TFlatPoint> track;
    std::function<void()> duringTrack;
    TModelPoint picked{};
    bool abort = false;
    TPointTrackingHook hook;
    int repaints = 0;
    int invalidations = 0;
    TModelPointDynArray drawn;
    std::vector<TFlatPoint> entered;
    int trackedShapeType = 0;
    bool trackedPolygon = false;

private:
    std::unique_ptr<TShapeMultipart> TrackShape(int ShapeType, bool Polygon)
    {
        trackedShapeType = ShapeType;
        trackedPolygon = Polygon;
        entered.clear();
        for (const TFlatPoint &position : track) {
            if (hook)
                hook(position);
            entered.push_back(position);
        }
        if (duringTrack)
            duringTrack();
        if (abort)
            return nullptr;
        if (Polygon)
            return TShapeMultipart::CreateFromPoints<TShapePolygon>(drawn);
        return TShapeMultipart::CreateFromPoints<TShapePolyline>(drawn);
    }

    TCoordinateTransformator *transformator;
};
