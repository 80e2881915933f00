#pragma once

#include "library/core/geometry/GeometryTypes.h"
#include "library/core/system/MenuVerb.h"
#include "library/map/layers/CompositionLayer.h"

#include "platform/ui/events/ScreenCursors.h"

#include <QString>
#include <vector>

class QRect;
class TCanvas;
class TCoordinateTransformator;
class TDataSet;
class TFigure;
class TFigurePack;
class TIntegerPack;
class TCustomContainer;
class TVectorLayerEditor;

// The figure that the draw mode is making: none, a drawing begun without a figure object yet,
// or a figure.
struct TDrawnFigure
{
    enum TState { dfNone, dfBegun, dfFigure };
    TState State = dfNone;
    TFigure *Figure = nullptr;

    bool IsNone() const { return State == dfNone; }
    bool HasFigure() const { return State == dfFigure && Figure; }
    static TDrawnFigure Begun() { return {dfBegun, nullptr}; }
    static TDrawnFigure Of(TFigure *figure)
    {
        return figure ? TDrawnFigure{dfFigure, figure} : TDrawnFigure{};
    }
};

// One dataset that shows a vector layer's data: after an edit of the layer it is refreshed or
// resynchronised.
class ILinkedDataset
{
public:
    virtual ~ILinkedDataset() = default;
    virtual bool RefreshOnEdit() const = 0;
    virtual void Refresh() = 0;
    virtual void Resync() = 0;
};

// A vector layer: a composition layer whose figures the editing view selects, moves and
// transforms. The layer kinds themselves live outside the library; this is what the editing
// view asks of them. The transformator passed is the view's.
class TVectorLayer : public TCompositionLayer
{
public:
    using TCompositionLayer::TCompositionLayer;

    // Whether the layer may be edited in the view now (drawing: new figures are made).
    virtual bool CanEdit(TCoordinateTransformator *transformator, bool drawing) const = 0;
    // Takes the view's selection (nil: none); true when the layer's selection changed.
    virtual bool SetLayerSelection(const TFigurePack *pack) = 0;
    virtual void GetLayerSelection(TFigurePack &pack) = 0;

    virtual int GetFigureHandleCount(TFigure *figure) = 0;
    virtual TAdjustPoint GetFigureHandle(TFigure *figure, int index,
                                         TCoordinateTransformator *transformator) = 0;
    virtual TCursor GetFigureHandleCursor(TFigure *figure, bool dragging, int index) = 0;
    // Stage 0 moves in one step; 1 to 4 start, move, commit and cancel an interactive drag.
    virtual void MoveFigureHandle(TFigure *figure, int stage, const TModelPoint &newPoint,
                                  const TModelPoint &oldPoint, int index,
                                  TCoordinateTransformator *transformator, TCanvas *canvas) = 0;
    virtual void DeleteFigureHandles(TFigure *figure, const TIntegerPack &indices) = 0;
    virtual TAdjustPointDynArray GetFigureAdjustPoints(TFigure *figure,
                                                       TCoordinateTransformator *transformator,
                                                       double scale) = 0;
    virtual double GetFigureDistance(TFigure *figure, const TModelPoint &point) = 0;
    // Newest last; an edit refreshes them from the last to the first.
    virtual std::vector<ILinkedDataset *> LinkedDatasets() = 0;
    // Nil when the layer offers no editing commands and no drawing.
    virtual TVectorLayerEditor *Editor() = 0;
};

// The editing commands of a vector layer: double clicks, figure verbs and the drawing of new
// figures, whose kinds are groups of sub-kinds.
class TVectorLayerEditor
{
public:
    virtual ~TVectorLayerEditor() = default;

    // True when the double click was handled.
    virtual bool FigureDoubleClick(TVectorLayer &layer, TFigure *figure,
                                   const TModelPoint &point) = 0;
    virtual int GetItemVerbCount(TVectorLayer &layer, TFigure *figure) = 0;
    virtual void GetItemVerb(TVectorLayer &layer, TFigure *figure, TMenuVerb &verb,
                             const TModelPoint &point, int index) = 0;
    virtual void ExecuteItemVerb(TVectorLayer &layer, TFigure *figure, const TModelPoint &point,
                                 int index) = 0;

    virtual int GetDrawKindCount(TVectorLayer &layer) = 0;
    virtual int GetDrawSubKindCount(TVectorLayer &layer, int kind) = 0;
    virtual QString GetDrawKindText(TVectorLayer &layer, int kind) = 0;
    virtual int GetDrawKindImage(TVectorLayer &layer, int kind) = 0;
    virtual QString GetDrawSubKindCaption(TVectorLayer &layer, int kind, int sub) = 0;
    virtual TCursor GetDrawCursor(TVectorLayer &layer, const TModelPoint &point, int kind,
                                  int sub) = 0;
    virtual int DrawDrawKindItem(TVectorLayer &layer, int kind, int sub, TCanvas &canvas,
                                 const QRect &rect) = 0;
    // Mouse moves while nothing is being drawn: may begin a figure.
    virtual void PrepareDrawing(TVectorLayer &layer, int kind, TDrawnFigure &figure, int sub) = 0;
    // Mouse moves while a figure is being drawn.
    virtual void TrackDrawing(TVectorLayer &layer, const TDrawnFigure &figure,
                              const TModelPoint &point) = 0;
    // A left press; returns the figure when it is finished.
    virtual TFigure *DrawingClick(TVectorLayer &layer, int kind, TDrawnFigure &figure, int sub) = 0;
    virtual void CancelDrawing(TVectorLayer &layer, const TDrawnFigure &figure) = 0;
};

// What snaps the editing view's points to other figures' nodes, in flat coordinates.
class ISnapProvider
{
public:
    virtual ~ISnapProvider() = default;
    virtual void Snap(TCustomContainer &view, TFlatPoint &point, bool final) = 0;
};
