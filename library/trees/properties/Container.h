#pragma once

#include "library/core/geometry/GeometryTypes.h"

#include <functional>

class TCanvas;
class TComposition;
class TCompositionLayer;
class TCoordinateTransformator;

// What a map-view container offers the property rows that it fills and the verbs that act on
// it. Property trees only hold one and hand it to their rows' fill callbacks; the map view
// implements it. Modal input of a point comes with the view's point input.
class IContainer
{
public:
    static constexpr const char *IID = "{48041D3E-99C9-4AE8-BC30-237A28DA6C01}";
    virtual ~IContainer() = default;

    // Points out a model point of the layer.
    virtual void ShowLayerPoint(const TModelPoint &point, TCompositionLayer *layer) = 0;
    // Flashes model points of the layer (kind: 0 markers, 1 segments, 2 polyline, 3 polygon);
    // callback draws anything extra in each pass.
    virtual void FlashLayerPoints(const TModelPoint *points, int high, int kind,
                                  const std::function<void(TCanvas &canvas)> &callback,
                                  bool skipDuplicates, TCompositionLayer *layer) = 0;
    // The transformator that maps the layer's model coordinates to the screen.
    virtual TCoordinateTransformator *GetTransformator(TCompositionLayer *layer) = 0;
    virtual TComposition *GetComposition() = 0;
    // Sets the control's cursor (a screen cursor id).
    virtual void SetCursorKind(int cursor) = 0;
};
