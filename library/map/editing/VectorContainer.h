#pragma once

#include "library/geometry/figures/base/FigurePack.h"
#include "library/map/editing/LayeredContainer.h"
#include "library/map/editing/VectorLayer.h"

#include <functional>
#include <memory>
#include <vector>

class ICoordinateConvertor;
class IShapeMapView;
class TIntegerPack;
class TShapeMultipart;

// How an area selection chooses: what lies wholly inside the tracked shape, or what it touches.
enum TContainerSelectMode {
    smInsideRect,
    smByRect,
    smInsidePolygon,
    smByPolygon,
    smInsideCircle,
    smByCircle
};
// epSelect: one figure's handles are shown and dragged; epGroup: the selection frame with its
// twelve handles stretches and turns the selection.
enum TEditPhase { epSelect, epGroup };

// Whether a figure counts for a search (none: every figure).
using TFigureFilter = std::function<bool(TFigure *figure)>;
// FindFigureAt flag: look among the selected figures only.
constexpr int ffSelectedOnly = 1;
bool VisibleFigureFilter(TFigure *figure);

// The editable map view: a selection of figures of the active vector layer and of handles of
// one selected figure, an edit phase, the selection frame, deletion, affine transformations, the
// figures' menu verbs and the drawing kinds of the layer's editor. Without an active vector
// layer every operation does nothing or gives its neutral answer. The modal drags are in
// VectorContainerDrags.cpp, the modes in VectorModes.h.
class TVectorContainer : public TLayeredContainer
{
    Q_OBJECT
public:
    explicit TVectorContainer(QWidget *parent = nullptr);
    ~TVectorContainer() override;

    TContainerSelectMode ContainerSelectMode = smInsideRect;
    TEditPhase DefaultEditPhase = epSelect;
    std::function<void(QObject *sender)> OnSelectionChanged;
    // Snaps points to other figures' nodes; none attached passes points unchanged.
    ISnapProvider *SnapProvider = nullptr;
    // While set, every mouse move's position passes the point adjustment and the snap provider
    // before anything sees it.
    bool SnapCursor = false;

    // How the view knows its three editing modes without depending on them; the modes' unit
    // fills it at start-up.
    struct TModeClasses
    {
        std::function<bool(const TContainerModeHandler *)> IsDraw, IsEdit, IsEditPoints;
        std::function<void(TVectorContainer &)> SetEdit;
    };
    static TModeClasses &ModeClasses();

    // --- Selection and state ---
    TFigurePack &SelectedFigures() { return *selectedFigures; }
    TIntegerPack &SelectedHandles() { return *selectedHandles; }
    TVectorLayer *GetActiveVectorLayer();
    TFigure *GetSingleSelectedFigure();
    TEditPhase EditPhase() const { return editPhase; }
    void SetEditPhase(TEditPhase phase);
    const TFlatRect &SelectionFrame() const { return selectionFrame; }
    // Pushes the selection to the layer, redraws and announces it.
    virtual void SelectionChanged();
    // Recomputes the selection frame; an empty frame falls back to epSelect.
    void UpdateEditState() override;
    void InvalidateAll() override;
    void RefreshEditState();
    // Cancels a figure being drawn.
    void FinishDrawing();
    bool IsEditPointsMode();
    bool IsDrawMode();
    bool CanEditActiveLayer(bool drawing);
    TUndoManager *GetUndoManager() override;

    // --- Context menu and verbs ---
    TModelPoint ContextMenuPoint;
    TFigure *ContextMenuFigure = nullptr;
    TVectorLayer *ContextMenuLayer = nullptr;
    int GetItemVerbCount(TVectorLayer *layer, TFigure *figure);
    TMenuVerb GetItemVerb(TVectorLayer *layer, TFigure *figure, const TModelPoint &point,
                          int index);
    void ExecuteItemVerb(TVectorLayer *layer, TFigure *figure, const TModelPoint &point, int index);
    void FigureDoubleClick(TVectorLayer *layer, TFigure *figure, const TModelPoint &point);
    // Shows one figure as selected (in magenta) on the improved bitmap, unless it is part of a
    // multiple selection.
    void HighlightFigure(int x, int y, TFigure *figure, TVectorLayer *layer);

    // --- Drawing kinds (neutral answers without an editor) ---
    int DrawKind = 0;
    int DrawSubKind = 0;
    TDrawnFigure DrawnFigure;
    bool InDrawPress = false;
    // Set while a double click is routed to the modes as a press.
    bool DoubleClickPress = false;
    int GetDrawKindCount(TVectorLayer *layer);
    int GetDrawSubKindCount(TVectorLayer *layer, int kind);
    QString GetDrawKindText(TVectorLayer *layer, int kind);
    int GetDrawKindImage(TVectorLayer *layer, int kind);
    QString GetDrawSubKindCaption(TVectorLayer *layer, int kind, int sub);
    TCursor GetDrawCursor(TVectorLayer *layer, const TModelPoint &point, int kind, int sub);
    int DrawDrawKindItem(TVectorLayer *layer, int kind, int sub, TCanvas &canvas,
                         const QRect &rect);
    void PrepareDrawing(TVectorLayer *layer, int kind, TDrawnFigure &figure, int sub);
    void TrackDrawing(TVectorLayer *layer, const TDrawnFigure &figure, const TModelPoint &point);
    TFigure *DrawingClick(TVectorLayer *layer, int kind, TDrawnFigure &figure, int sub);
    void CancelDrawing(TVectorLayer *layer, const TDrawnFigure &figure);
    // After a figure is finished, in this order; empty here.
    virtual void FigureFinished(TVectorLayer *layer, TFigure *figure, bool a, bool b) {}
    virtual void FigureAdded(TFigure *figure) {}
    virtual void FigureAddedToLayer(TVectorLayer *layer, TFigure *figure) {}

    // --- Handles ---
    int GetFigureHandleCount(TVectorLayer *layer, TFigure *figure);
    TAdjustPoint GetFigureHandle(TVectorLayer *layer, TFigure *figure, int index);
    TCursor GetFigureHandleCursor(TVectorLayer *layer, TFigure *figure, bool dragging, int index);
    TAdjustPointDynArray GetFigureAdjustPoints(TVectorLayer *layer, TFigure *figure, double scale);
    int FindHandleAt(TVectorLayer *layer, TFigure *figure, bool onlyEnabled,
                     const TModelPoint &point);
    void MoveFigureHandle(TVectorLayer *layer, TFigure *figure, int stage,
                          const TModelPoint &newPoint, const TModelPoint &oldPoint, int index);
    void MoveFigureHandleTo(TVectorLayer *layer, TFigure *figure, const TModelPoint &newPoint,
                            int index);
    void DeleteFigureHandles(TVectorLayer *layer, TFigure *figure, const TIntegerPack &indices);
    void DrawSelection(TCanvas *canvas, bool group);
    void DrawFigureHandles(TCanvas *canvas, bool onlySelected, bool showFrame);
    // Four inverting passes over the listed handles (hidden ones only with force).
    void FlashFigureHandles(TFigure *figure, const std::vector<int> &indices, bool force);
    // The view as the property rows of its figures see it: figures fill and apply their rows
    // with it, so that their verbs reach this view.
    IShapeMapView &ShapeMapView() { return *shapeMapView; }

    // --- Figures and transformations ---
    double GetFigureDistance(TVectorLayer *layer, TFigure *figure, const TModelPoint &point);
    // Answered by a view that knows the layer's figures; none here.
    virtual TFigure *FindFigureAt(TVectorLayer *layer, const TModelPoint &point, int flags,
                                  const TFigureFilter &filter, double tolerance) { return nullptr; }
    virtual TModelRect GetFigureBounds(TVectorLayer *layer, TFigure *figure);
    virtual void TransformFigure(TVectorLayer *layer, TFigure *figure,
                                 ICoordinateConvertor &convertor)
    {
    }
    void TransformFigures(TVectorLayer *layer, const TFigurePack &pack,
                          ICoordinateConvertor &convertor);
    // A protected figure becomes the only selected one and raises the protection error.
    void CheckFigureEditable(TVectorLayer *layer, TFigure *figure);
    void TransformFiguresAffine(TVectorLayer *layer, const TFigurePack &pack, double m11,
                                double m21, double dx, double m12, double m22, double dy);
    void TransformFiguresInFlat(TVectorLayer *layer, const TFigurePack &pack,
                                const TAffineMatrix &matrix);
    void DeleteSelection(bool confirm, bool points);
    virtual void DeleteSelectedFigures() {}
    // The shape is a polygon in the model coordinates of the view's own transformator.
    virtual void SelectFiguresInShape(TVectorLayer *layer, const TShapeMultipart &shape,
                                      bool inside, TFigurePack &pack)
    {
    }
    virtual bool PickAtPoint(const TModelPoint &point, bool shiftHeld) { return false; }
    void SnapToNodes(TFlatPoint &point);
    void SnapFinalPoint(TFlatPoint &point, bool final);
    // Refreshes or resynchronises the active layer's linked datasets, the last first.
    void RefreshLinkedDatasets();

    // --- The modal drags ---
    virtual bool MoveSelection(bool points, bool fromMenu);
    virtual void MoveHandle(int x, int y);
    virtual void TransformSelection(int x, int y, bool points);
    // Hooks after an edit and after a handle move; empty here.
    virtual void EditFinished() {}
    virtual void HandleMoved(TVectorLayer *layer, TFigure *figure, int index) {}
    virtual void FlashHook(TCanvas &canvas, int x, int y) {}

    // Each edit operation is one undo step of the active layer.
    void BeginEditOperation(const QString &name, bool flag) override;
    void EndEditOperation(bool flag) override;

protected:
    void DoLayerSelecting(TCompositionLayer *oldLayer, TCompositionLayer *newLayer) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void PaintLayerCompletely(TVectorLayer &layer, TCanvas &canvas);
    // The image of the selection that the drags move: handles, or the layer and its frame.
    void BuildSelectionImage(TOffscreenBitmap &image, bool points, bool showFrame, bool withFrame);
    bool CtrlAltPick(const TPoint &at, bool shiftHeld);

    std::unique_ptr<TFigurePack> selectedFigures;
    std::unique_ptr<TIntegerPack> selectedHandles;
    std::unique_ptr<IShapeMapView> shapeMapView;
    TEditPhase editPhase = epSelect;
    TFlatRect selectionFrame = EmptyFlatRect();
    int editOperationDepth = 0;
};
