/*
 * Supplies the parts of a layered map view that the editing modes build on: the active layer, the
 * choice of content bitmap, the picking of handles and the drawing of selection marks. Changing
 * the active layer calls the selecting hook before and the selected hook after the switch.
 * Positions are converted by the transformator of the layer concerned, or by the one for a null
 * layer where the view as a whole is meant.
 */
#include "library/map/editing/LayeredContainer.h"

#include "library/core/geometry/SegmentGeometry.h"
#include "library/geometry/drawing/FigureSelection.h"
#include "library/map/layers/CompositionLayer.h"

#include <cmath>

TContainerLayerTransformator *GetLayerTransformator(TLayeredContainer *container,
                                                   TCompositionLayer *layer)
{
    return container ? container->GetTransformator(layer) : nullptr;
}

void TLayeredContainer::SetActiveLayer(TCompositionLayer *layer)
{
    // Choosing the active layer again raises no events.
    if (layer == activeLayer)
        return;
    TCompositionLayer *old = activeLayer;
    // During this call GetActiveLayer still returns the old layer; in DoLayerSelected it returns
    // the new one.
    DoLayerSelecting(old, layer);
    activeLayer = layer;
    DoLayerSelected(old, layer);
}

TOffscreenBitmap *TLayeredContainer::GetContentBitmap()
{
    return ownContentBitmap ? ownContentBitmap : TCustomContainer::GetContentBitmap();
}

bool TLayeredContainer::CanEditContent()
{
    return activeLayer && activeLayer->IsVisibleIn(GetTransformator(nullptr), false);
}

void TLayeredContainer::DoGetQuickInfo(const TFlatPoint &flatPos, QString &quickInfo)
{
    if (activeLayer && activeLayer->IsVisibleIn(GetTransformator(nullptr), false))
        quickInfo = activeLayer->GetQuickInfo(GetTransformator(activeLayer)->FlatToModel(flatPos), 0, 0);
    // Called after the layer has written its text, so the inherited code sees that text and can
    // replace it.
    TCustomContainer::DoGetQuickInfo(flatPos, quickInfo);
}

void TLayeredContainer::InvalidateAll()
{
    RefreshContent(true, true);
}

void TLayeredContainer::DoLayerSelected(TCompositionLayer *oldLayer, TCompositionLayer *newLayer)
{
    if (OnLayerSelected)
        OnLayerSelected(this, oldLayer, newLayer);
}

void TLayeredContainer::DoLayerSelecting(TCompositionLayer *oldLayer, TCompositionLayer *newLayer)
{
    if (OnLayerSelecting)
        OnLayerSelecting(this, oldLayer, newLayer);
}

int TLayeredContainer::HitTestAdjustPoints(TCompositionLayer *layer,
                                           const TAdjustPointDynArray &points, bool onlyEnabled,
                                           const TModelPoint &point)
{
    // Serves as the start value that a real distance has to undercut. If no handle qualifies, best
    // stays at it and the tolerance test at the end fails.
    double best = EmptyCoordinate;
    int candidate = -1;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const TAdjustPoint &handle = points[i];
        if (handle.Kind == 5 || (onlyEnabled && !handle.Enabled))
            continue;
        // The handles are packed: the point is copied out before a reference binds to it.
        const TModelPoint handlePoint = handle.Point;
        const double distance = ModelPointDistance(point, handlePoint);
        // A distance that is not finite ends the search, and the candidate found so far still
        // counts.
        if (!std::isfinite(distance))
            break;
        // The strict comparison keeps the earlier handle on a tie: with distances 4, 2 and 2,
        // index 1 is chosen.
        if (distance < best) {
            best = distance;
            candidate = int(i);
        }
    }
    TContainerLayerTransformator *transformator = GetLayerTransformator(this, layer);
    // With a tolerance of 5, a best distance of 4 picks the handle and one of exactly 5 does not.
    // Without a transformator nothing is picked.
    return transformator && transformator->GetModelTolerance(point) > best ? candidate : -1;
}

void TLayeredContainer::PaintSelectionMarks(TCanvas *canvas, bool showFrame,
                                            const TAdjustPointDynArray &handles,
                                            const TBooleanDynArray &selectedFlags,
                                            const TFlatRect &frame)
{
    // The frame is in flat coordinates of the whole view, hence the transformator for a null
    // layer.
    DrawFigureSelection(canvas, *GetLayerTransformator(this, nullptr), showFrame, false, frame,
                        selectedFlags, handles);
}
