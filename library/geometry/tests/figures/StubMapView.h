#pragma once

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
    TPointTrackingHook GetPointTrackingHook() override { return hook; }
    void SetPointTrackingHook(TPointTrackingHook Hook) override { hook = std::move(Hook); }
    void Repaint() override { ++repaints; }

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

private:
    TCoordinateTransformator *transformator;
};
