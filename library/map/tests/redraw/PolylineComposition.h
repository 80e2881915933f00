#pragma once

#include "library/core/geometry/GeometryTypes.h"
#include "library/map/layers/LayeredComposition.h"

#include <vector>

class TCustomContainer;
class PolylineLayer;

// The redraw benchmark's composition: short random walks of eight points spread over a view of
// width x height pixels (flat units of one pixel), in one layer that draws them through the
// view's content model surface, as many per step as the deadline allows.
using Polylines = std::vector<std::vector<TSurfacePoint>>;

Polylines MakePolylines(int count, int width, int height);

// Sets the view to width x height pixels showing the composition, flat (0, height) at its top
// left and one flat unit a pixel, and draws it to completion.
void ShowComposition(TCustomContainer &view, TComposition &composition, int width, int height);
// Runs the redraw driver until the view's content is complete.
void DrawToCompletion(TCustomContainer &view);

class PolylineComposition : public TLayeredComposition
{
public:
    // Batched: the layer hands the polylines of a step to the surface together (DrawPolylines);
    // otherwise one at a time (DrawPolyline).
    PolylineComposition(const Polylines &lines, bool batched);

private:
    PolylineLayer *layer;
};
