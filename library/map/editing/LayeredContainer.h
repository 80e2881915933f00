#pragma once

#include "library/geometry/transform/AffineMatrix.h"
#include "library/map/view/Container.h"

#include <cstdint>
#include <functional>

class TCompositionLayer;
class TLayeredContainer;
class TObject;

// How much of a legend view rebuilds.
enum TRefreshLegendsMode {
    rlmFull,
    rlmInvalidate,
    rlmUpdateHeights,
    rlmUpdateLayer,
    rlmUpdateRenderer
};

using TLayerSelectEvent =
    std::function<void(QObject *sender, TCompositionLayer *oldLayer, TCompositionLayer *newLayer)>;
using TRefreshLegendEvent = std::function<void(TLayeredContainer &sender, TRefreshLegendsMode mode,
                                               TObject *param, int rendererTagEx)>;

// Called twice in each step of a frame tracking: phase 0 before the frame is drawn (canvas may
// be replaced, or set to nil to draw no frame in this step), phase 1 after it.
using TFrameTrackCallback =
    std::function<void(int phase, TCanvas *&canvas, const TAffineMatrix &matrix)>;

// The map view of a composition of layers: it knows the active layer that editing works on and
// offers the editing views the hit test of editing handles, selection marks and the modal
// tracking of a selection frame that is stretched, moved or rotated with the mouse.
class TLayeredContainer : public TCustomContainer
{
    Q_OBJECT
public:
    using TCustomContainer::TCustomContainer;

    TLayerSelectEvent OnLayerSelecting, OnLayerSelected;
    TRefreshLegendEvent OnRefreshLegend;

    TCompositionLayer *GetActiveLayer() override { return activeLayer; }
    // Makes layer active, announcing the change before and after it.
    void SetActiveLayer(TCompositionLayer *layer);
    // When set, replaces the inherited content bitmap (not owned).
    void SetOwnContentBitmap(TOffscreenBitmap *bitmap) { ownContentBitmap = bitmap; }
    TOffscreenBitmap *GetContentBitmap() override;

    // There is an active layer and it is visible in the view.
    bool CanEditContent() override;
    virtual void InvalidateAll();

    // Brackets every edit of the editing views; empty here.
    virtual void BeginEditOperation(const QString &name, bool flag) {}
    virtual void EndEditOperation(bool flag) {}

    // The index of the handle that a press at point picks: the nearest one (the first of equally
    // near ones) closer than the layer's pick tolerance, skipping hidden handles (kind 5) and,
    // with onlyEnabled, disabled ones; -1 for none.
    int HitTestAdjustPoints(TCompositionLayer *layer, const TAdjustPointDynArray &points,
                            bool onlyEnabled, const TModelPoint &point);
    void PaintSelectionMarks(TCanvas *canvas, bool showFrame, const TAdjustPointDynArray &handles,
                             const TBooleanDynArray &selectedFlags, const TFlatRect &frame);
    // The modal tracking of a selection frame pressed at the client point (x, y) while the left
    // button is down: matrix receives the flat transformation made, kind 0 (nothing), 1
    // (stretch or move) or 2 (rotation). True when a transformation was completed. Esc redraws
    // the content and aborts silently.
    bool TrackSelectionFrame(int x, int y, const TFlatRect &frame, bool invertProportional,
                             bool forceFrame, TAffineMatrix &matrix,
                             const TFrameTrackCallback &callback, std::uint8_t *kind);

protected:
    virtual void DoLayerSelected(TCompositionLayer *oldLayer, TCompositionLayer *newLayer);
    virtual void DoLayerSelecting(TCompositionLayer *oldLayer, TCompositionLayer *newLayer);
    // The active layer's quick information at the point when it is visible in the view; then
    // the event may change it.
    void DoGetQuickInfo(const TFlatPoint &flatPos, QString &quickInfo) override;

private:
    TCompositionLayer *activeLayer = nullptr;
    TOffscreenBitmap *ownContentBitmap = nullptr;
};

// The transformator through which shapes, modes and editing views reach a view: nil for a nil
// container.
TContainerLayerTransformator *GetLayerTransformator(TLayeredContainer *container,
                                                   TCompositionLayer *layer);
