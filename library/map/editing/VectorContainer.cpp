/*
 * Keeps the figure and handle selection of the editable map view and turns it into a selection
 * frame, edits and undo steps. A change of selection goes through SelectionChanged, which hands it
 * to the active layer, has UpdateEditState rebuild the frame in flat coordinates and then tells
 * the listener. Verbs and drawing kinds pass to the layer's editor, handle work to the layer
 * itself. Deletion and transformation leave the actual change of a figure to virtual hooks. Mouse
 * events are examined or adjusted here before the base view gets them.
 */
#include "library/map/editing/VectorContainer.h"

#include "library/core/containers/TypedPacks.h"
#include "library/core/geometry/DoubleRects.h"
#include "library/core/progress/Progress.h"
#include "library/geometry/transform/AffineConvertor.h"
#include "library/geometry/transform/TransformatorConvertors.h"
#include "library/map/editing/VectorShapeMapView.h"
#include "library/map/layers/LayeredComposition.h"

#include "platform/base/Exception.h"

#include <QMouseEvent>
#include <algorithm>

bool VisibleFigureFilter(TFigure *figure)
{
    return figure && figure->GetVisible();
}

TVectorContainer::TModeClasses &TVectorContainer::ModeClasses()
{
    // Built on the first call, so a unit that registers its modes during static initialisation
    // finds the table ready. All views share the one table.
    static TModeClasses classes;
    return classes;
}

// Members are initialised in declaration order: both packs exist when the shape map view receives
// *this, but the edit phase, the frame and the undo depth are not set yet.
TVectorContainer::TVectorContainer(QWidget *parent)
    : TLayeredContainer(parent),
      selectedFigures(std::make_unique<TFigurePack>(false, false)),
      selectedHandles(std::make_unique<TIntegerPack>(false)),
      shapeMapView(std::make_unique<TVectorShapeMapView>(*this))
{
}

// Defined here because the header only forward-declares TIntegerPack and IShapeMapView, and
// unique_ptr needs the complete types to delete them.
TVectorContainer::~TVectorContainer() = default;

// --- Selection and state ---

TVectorLayer *TVectorContainer::GetActiveVectorLayer()
{
    // Null stands both for no active layer and for an active layer of another type, so one test
    // covers the two.
    return dynamic_cast<TVectorLayer *>(GetActiveLayer());
}

TFigure *TVectorContainer::GetSingleSelectedFigure()
{
    return selectedFigures->Count() == 1 ? selectedFigures->GetFigure(0) : nullptr;
}

void TVectorContainer::SetEditPhase(TEditPhase phase)
{
    if (phase == editPhase)
        return;
    // The phase is stored first because UpdateEditState may take it back: asking for epGroup with
    // nothing selected ends in epSelect. Callers that depend on the phase should read it again.
    editPhase = phase;
    UpdateEditState();
}

void TVectorContainer::SelectionChanged()
{
    TVectorLayer *layer = GetActiveVectorLayer();
    bool changed = false;
    // While drawing, the layer is told that nothing is selected, although the pack keeps its
    // figures. A hidden layer is not told at all.
    if (layer && layer->Visible)
        changed = layer->SetLayerSelection(IsDrawMode() ? nullptr : selectedFigures.get());
    if (changed)
        RefreshContent(true, false);
    else
        update();
    // The phase is set before the listener runs. UpdateEditState still has to follow, since
    // SetEditPhase returns early when the phase is unchanged and would leave the old frame.
    if (IsDrawMode() && selectedFigures->Count() == 1)
        SetEditPhase(DefaultEditPhase);
    UpdateEditState();
    if (OnSelectionChanged)
        OnSelectionChanged(this);
}

void TVectorContainer::UpdateEditState()
{
    // The frame is rebuilt from empty each time. In point editing it encloses the selected handles
    // of the single figure; otherwise it encloses the bounds of the selected figures.
    selectionFrame = EmptyFlatRect();
    TVectorLayer *layer = GetActiveVectorLayer();
    try {
        if (layer && selectedFigures->Count() > 0) {
            TContainerLayerTransformator &t = *GetTransformator(layer);
            TFigure *single = GetSingleSelectedFigure();
            if (IsEditPointsMode() && single && selectedHandles->Count() > 0) {
                for (int i = 0; i < selectedHandles->Count(); ++i) {
                    const TAdjustPoint handle =
                        GetFigureHandle(layer, single, selectedHandles->KeyAt(i));
                    // An empty point marks a missing position, and adding it would stretch the
                    // frame to a place where no handle is.
                    if (IsEmptyModelPoint(handle.Point))
                        continue;
                    const TFlatPoint f = t.ModelToFlat(handle.Point);
                    selectionFrame = UnionRectWithPoint(selectionFrame, f);
                }
            } else {
                for (int i = 0; i < selectedFigures->Count(); ++i) {
                    const TModelRect bounds = GetFigureBounds(layer, selectedFigures->GetFigure(i));
                    // All four corners are converted because the conversion may turn the
                    // rectangle. With a turn of 45 degrees, (0, 0) and (1, 1) land on one vertical
                    // line, and only the other two corners give the width.
                    const std::array<TModelPoint, 4> corners = RectCorners(bounds);
                    if (std::any_of(corners.begin(), corners.end(), IsEmptyModelPoint))
                        continue;
                    for (const TModelPoint &corner : corners)
                        selectionFrame = UnionRectWithPoint(selectionFrame, t.ModelToFlat(corner));
                }
            }
        }
    } catch (const Exception &) {
        // The frame stays as far as it was built.
    }
    // The field is assigned directly, since SetEditPhase would call this method again and compute
    // the same frame twice.
    if (IsFlatRectEmpty(selectionFrame))
        editPhase = epSelect;
}

void TVectorContainer::InvalidateAll()
{
    TLayeredContainer::InvalidateAll();
    // SelectionChanged must follow the clearing, or the layer, the frame and the listener would
    // keep the old selection.
    selectedFigures->Clear();
    SelectionChanged();
}

void TVectorContainer::RefreshEditState()
{
    RefreshContent(true, false);
    UpdateEditState();
}

void TVectorContainer::DoLayerSelecting(TCompositionLayer *oldLayer, TCompositionLayer *newLayer)
{
    TLayeredContainer::DoLayerSelecting(oldLayer, newLayer);
    // FinishDrawing takes its layer from GetActiveLayer and not from the two arguments.
    FinishDrawing();
}

void TVectorContainer::FinishDrawing()
{
    TVectorLayer *layer = GetActiveVectorLayer();
    if (DrawnFigure.IsNone() || !layer) {
        DrawnFigure = {};
        return;
    }
    // Read before the steps below, which change both the selection and the phase.
    const bool wasGroup = editPhase == epGroup && selectedFigures->Count() > 0;
    try {
        // The unfinished figure leaves the selection before the editor cancels it, so that
        // SelectionChanged does not hand it to the layer again.
        if (DrawnFigure.HasFigure())
            selectedFigures->Remove(DrawnFigure.Figure, true);
        CancelDrawing(layer, DrawnFigure);
        DrawnFigure = {};
        ClearStatusMessage();
        SelectionChanged();
        SetEditPhase(epSelect);
        if (wasGroup)
            UpdateEditState();
    } catch (const Exception &) {
        // A failing editor must not keep the view in the drawing state.
    }
    // Repeats the reset for the case where an exception left the block before the first one, so
    // the drawing state ends either way.
    DrawnFigure = {};
}

bool TVectorContainer::IsEditPointsMode()
{
    // The predicate is tested before the call because an empty std::function throws. Until the
    // modes are registered the answer is false.
    return CanEditActiveLayer(false) && ModeClasses().IsEditPoints
           && ModeClasses().IsEditPoints(ModeHandler());
}

bool TVectorContainer::IsDrawMode()
{
    return CanEditActiveLayer(false) && ModeClasses().IsDraw && ModeClasses().IsDraw(ModeHandler());
}

bool TVectorContainer::CanEditActiveLayer(bool drawing)
{
    TVectorLayer *layer = GetActiveVectorLayer();
    return layer && layer->CanEdit(GetTransformator(layer), drawing);
}

TUndoManager *TVectorContainer::GetUndoManager()
{
    TVectorLayer *layer = GetActiveVectorLayer();
    return layer ? layer->GetUndoManager() : nullptr;
}

void TVectorContainer::BeginEditOperation(const QString &name, bool)
{
    // Operations nest, and only the outermost one opens an undo step: Begin, Begin, End, End takes
    // the depth through 1, 2, 1, 0, with BeginUndo at the first call and EndUndo at the last. The
    // names of inner operations are dropped.
    if (editOperationDepth++ == 0)
        BeginUndo(name);
}

void TVectorContainer::EndEditOperation(bool)
{
    // The depth is tested before it is lowered, so a surplus End is ignored and cannot make the
    // counter negative.
    if (editOperationDepth > 0 && --editOperationDepth == 0)
        EndUndo();
}

// --- Verbs and drawing kinds: forwarded to the layer's editor ---

namespace {
// Folds a missing layer and a missing editor into one null, which each forwarding method below
// turns into its neutral answer.
TVectorLayerEditor *EditorOf(TVectorLayer *layer)
{
    return layer ? layer->Editor() : nullptr;
}
} // namespace

int TVectorContainer::GetItemVerbCount(TVectorLayer *layer, TFigure *figure)
{
    TVectorLayerEditor *editor = EditorOf(layer);
    return editor ? editor->GetItemVerbCount(*layer, figure) : 0;
}

TMenuVerb TVectorContainer::GetItemVerb(TVectorLayer *layer, TFigure *figure,
                                        const TModelPoint &point, int index)
{
    TMenuVerb verb;
    if (TVectorLayerEditor *editor = EditorOf(layer))
        editor->GetItemVerb(*layer, figure, verb, point, index);
    return verb;
}

void TVectorContainer::ExecuteItemVerb(TVectorLayer *layer, TFigure *figure,
                                       const TModelPoint &point, int index)
{
    if (TVectorLayerEditor *editor = EditorOf(layer))
        editor->ExecuteItemVerb(*layer, figure, point, index);
}

void TVectorContainer::FigureDoubleClick(TVectorLayer *layer, TFigure *figure,
                                         const TModelPoint &point)
{
    TVectorLayerEditor *editor = EditorOf(layer);
    // The editor's true answer asks for the refresh, which goes to the datasets of the active
    // layer, whichever layer was passed in.
    if (editor && editor->FigureDoubleClick(*layer, figure, point))
        RefreshLinkedDatasets();
}

int TVectorContainer::GetDrawKindCount(TVectorLayer *layer)
{
    TVectorLayerEditor *editor = EditorOf(layer);
    // One kind is reported even without an editor, so the default DrawKind of 0 stays within
    // range.
    return editor ? editor->GetDrawKindCount(*layer) : 1;
}

int TVectorContainer::GetDrawSubKindCount(TVectorLayer *layer, int kind)
{
    TVectorLayerEditor *editor = EditorOf(layer);
    return editor ? editor->GetDrawSubKindCount(*layer, kind) : 1;
}

QString TVectorContainer::GetDrawKindText(TVectorLayer *layer, int kind)
{
    TVectorLayerEditor *editor = EditorOf(layer);
    return editor ? editor->GetDrawKindText(*layer, kind) : QString();
}

int TVectorContainer::GetDrawKindImage(TVectorLayer *layer, int kind)
{
    TVectorLayerEditor *editor = EditorOf(layer);
    return editor ? editor->GetDrawKindImage(*layer, kind) : -1;
}

QString TVectorContainer::GetDrawSubKindCaption(TVectorLayer *layer, int kind, int sub)
{
    TVectorLayerEditor *editor = EditorOf(layer);
    return editor ? editor->GetDrawSubKindCaption(*layer, kind, sub) : QStringLiteral("Рисование");
}

TCursor TVectorContainer::GetDrawCursor(TVectorLayer *layer, const TModelPoint &point, int kind,
                                        int sub)
{
    TVectorLayerEditor *editor = EditorOf(layer);
    return editor ? editor->GetDrawCursor(*layer, point, kind, sub) : 0;
}

int TVectorContainer::DrawDrawKindItem(TVectorLayer *layer, int kind, int sub, TCanvas &canvas,
                                       const QRect &rect)
{
    TVectorLayerEditor *editor = EditorOf(layer);
    return editor ? editor->DrawDrawKindItem(*layer, kind, sub, canvas, rect) : 0;
}

void TVectorContainer::PrepareDrawing(TVectorLayer *layer, int kind, TDrawnFigure &figure, int sub)
{
    if (TVectorLayerEditor *editor = EditorOf(layer))
        editor->PrepareDrawing(*layer, kind, figure, sub);
}

void TVectorContainer::TrackDrawing(TVectorLayer *layer, const TDrawnFigure &figure,
                                    const TModelPoint &point)
{
    if (TVectorLayerEditor *editor = EditorOf(layer))
        editor->TrackDrawing(*layer, figure, point);
}

TFigure *TVectorContainer::DrawingClick(TVectorLayer *layer, int kind, TDrawnFigure &figure,
                                        int sub)
{
    TVectorLayerEditor *editor = EditorOf(layer);
    return editor ? editor->DrawingClick(*layer, kind, figure, sub) : nullptr;
}

void TVectorContainer::CancelDrawing(TVectorLayer *layer, const TDrawnFigure &figure)
{
    if (TVectorLayerEditor *editor = EditorOf(layer))
        editor->CancelDrawing(*layer, figure);
}

// --- Handles: forwarded to the layer ---

int TVectorContainer::GetFigureHandleCount(TVectorLayer *layer, TFigure *figure)
{
    return layer ? layer->GetFigureHandleCount(figure) : 0;
}

TAdjustPoint TVectorContainer::GetFigureHandle(TVectorLayer *layer, TFigure *figure, int index)
{
    if (!layer)
        return TAdjustPoint{{0, 0}, 5, 0};
    return layer->GetFigureHandle(figure, index, GetTransformator(layer));
}

TCursor TVectorContainer::GetFigureHandleCursor(TVectorLayer *layer, TFigure *figure, bool dragging,
                                                int index)
{
    return layer ? layer->GetFigureHandleCursor(figure, dragging, index) : 0;
}

TAdjustPointDynArray TVectorContainer::GetFigureAdjustPoints(TVectorLayer *layer, TFigure *figure,
                                                             double scale)
{
    return layer ? layer->GetFigureAdjustPoints(figure, GetTransformator(layer), scale)
                 : TAdjustPointDynArray{};
}

int TVectorContainer::FindHandleAt(TVectorLayer *layer, TFigure *figure, bool onlyEnabled,
                                   const TModelPoint &point)
{
    // A null figure is stopped here, before its handles are requested; -1 means that no handle was
    // hit.
    if (!layer || !figure)
        return -1;
    return HitTestAdjustPoints(layer, GetFigureAdjustPoints(layer, figure, ViewScale()),
                               onlyEnabled, point);
}

void TVectorContainer::MoveFigureHandle(TVectorLayer *layer, TFigure *figure, int stage,
                                        const TModelPoint &newPoint, const TModelPoint &oldPoint,
                                        int index)
{
    if (layer)
        layer->MoveFigureHandle(figure, stage, newPoint, oldPoint, index, GetTransformator(layer),
                                &Mirror().Canvas());
}

void TVectorContainer::MoveFigureHandleTo(TVectorLayer *layer, TFigure *figure,
                                          const TModelPoint &newPoint, int index)
{
    // The old position is read first because the layer wants both ends of the move. Without a
    // layer the handle is a placeholder, and the move then does nothing.
    const TAdjustPoint handle = GetFigureHandle(layer, figure, index);
    MoveFigureHandle(layer, figure, 0, newPoint, handle.Point, index);
}

void TVectorContainer::DeleteFigureHandles(TVectorLayer *layer, TFigure *figure,
                                           const TIntegerPack &indices)
{
    if (layer)
        layer->DeleteFigureHandles(figure, indices);
}

// --- Figures and transformations ---

double TVectorContainer::GetFigureDistance(TVectorLayer *layer, TFigure *figure,
                                           const TModelPoint &point)
{
    // The empty coordinate says that there is no distance; 0 would read as a figure exactly at the
    // point.
    return layer ? layer->GetFigureDistance(figure, point) : EmptyCoordinate;
}

TModelRect TVectorContainer::GetFigureBounds(TVectorLayer *, TFigure *)
{
    // An override must answer in model coordinates, since UpdateEditState converts the corners to
    // flat ones itself.
    return EmptyFlatRect();
}

void TVectorContainer::CheckFigureEditable(TVectorLayer *layer, TFigure *figure)
{
    if (!figure || !figure->GetProtected())
        return;
    selectedFigures->Clear();
    selectedFigures->Add(figure, false);
    figure->SetSelected(true);
    SelectionChanged();
    update();
    // The pack being checked may be the selection that was just cleared, so the exception is also
    // what stops the caller's loop from going on with it.
    throw Exception(QStringLiteral("Редактирование невозможно, т.к. фигура защищена от изменений"));
}

void TVectorContainer::TransformFigures(TVectorLayer *layer, const TFigurePack &pack,
                                        ICoordinateConvertor &convertor)
{
    // All figures are checked before the first one changes: if the fifth of five is protected, the
    // other four stay where they were.
    for (int i = 0; i < pack.Count(); ++i)
        CheckFigureEditable(layer, pack.GetFigure(i));
    for (int i = 0; i < pack.Count(); ++i)
        TransformFigure(layer, pack.GetFigure(i), convertor);
}

void TVectorContainer::TransformFiguresAffine(TVectorLayer *layer, const TFigurePack &pack,
                                              double m11, double m21, double dx, double m12,
                                              double m22, double dy)
{
    // The coefficients come as m11, m21, dx and then m12, m22, dy, so m12 is the fourth value and
    // not the second.
    TAffineConvertor convertor(m11, m21, dx, m12, m22, dy);
    TransformFigures(layer, pack, convertor);
}

void TVectorContainer::TransformFiguresInFlat(TVectorLayer *layer, const TFigurePack &pack,
                                              const TAffineMatrix &m)
{
    std::unique_ptr<TProgressLevel> progress;
    // A pack of 10 figures runs without a progress level, one of 11 gets it. Its range of 300 is
    // 100 for each of the three passes.
    if (pack.Count() > 10)
        progress = std::make_unique<TProgressLevel>(
            300, QStringLiteral("Преобразование координат..."), 150);
    TCoordinateTransformator *t = GetTransformator(layer);
    TModelToFlatConvertor toFlat(t);
    TAffineConvertor affine(m.M11, m.M21, m.Dx, m.M12, m.M22, m.Dy);
    TFlatToModelConvertor toModel(t);
    // The matrix applies to flat coordinates, so the whole pack is converted to flat, transformed
    // and converted back. Between passes the figures hold flat values and should not be drawn or
    // measured. TransformFigures checks protection first, so a protected figure stops the work
    // before any coordinate changes.
    ICoordinateConvertor *passes[] = {&toFlat, &affine, &toModel};
    for (int pass = 0; pass < 3; ++pass) {
        // Pass 1, for example, covers 100 to 200. The range is closed on the exception path too,
        // which keeps begin and end paired.
        BeginProgressRange(pass * 100, pass * 100 + 100);
        try {
            TransformFigures(layer, pack, *passes[pass]);
        } catch (...) {
            EndProgressRange();
            throw;
        }
        EndProgressRange();
    }
}

void TVectorContainer::DeleteSelection(bool, bool points)
{
    TVectorLayer *layer = GetActiveVectorLayer();
    if (!layer)
        return;
    // Points are deleted only when exactly one figure is selected, because the handle indices
    // belong to that figure.
    if (points) {
        TFigure *figure = GetSingleSelectedFigure();
        BeginUndo(QStringLiteral("Удаление точек фигуры"));
        try {
            if (figure)
                DeleteFigureHandles(layer, figure, *selectedHandles);
        } catch (...) {
            EndUndo();
            throw;
        }
        EndUndo();
        // The indices refer to the handles as they were before the deletion and could now name
        // different ones, so they go before the frame is rebuilt.
        selectedHandles->Clear();
        UpdateEditState();
        RefreshContent(true, false);
        return;
    }
    BeginUndo(selectedFigures->Count() == 1 ? QStringLiteral("Удаление фигуры")
                                            : QStringLiteral("Удаление фигур"));
    try {
        // The base version of this hook is empty; a derived view removes the figures and takes
        // them out of the selection. SelectionChanged runs inside the same undo step.
        DeleteSelectedFigures();
        SelectionChanged();
    } catch (...) {
        EndUndo();
        throw;
    }
    EndUndo();
    // Figures that are still selected after the deletion are shown as a group; an empty selection
    // returns to the default phase.
    SetEditPhase(selectedFigures->Count() == 0 ? DefaultEditPhase : epGroup);
    RefreshContent(true, false);
}

void TVectorContainer::SnapToNodes(TFlatPoint &point)
{
    if (SnapProvider)
        SnapProvider->Snap(*this, point, false);
}

void TVectorContainer::SnapFinalPoint(TFlatPoint &point, bool final)
{
    // With final false this is the same call as SnapToNodes; the flag tells the provider that the
    // point is about to be kept.
    if (SnapProvider)
        SnapProvider->Snap(*this, point, final);
}

void TVectorContainer::RefreshLinkedDatasets()
{
    TVectorLayer *layer = GetActiveVectorLayer();
    if (!layer)
        return;
    // The loop runs over a local vector, so a refresh that changes the layer's list does not
    // disturb the iteration.
    const std::vector<ILinkedDataset *> datasets = layer->LinkedDatasets();
    for (auto it = datasets.rbegin(); it != datasets.rend(); ++it) {
        try {
            if ((*it)->RefreshOnEdit())
                (*it)->Refresh();
            else
                (*it)->Resync();
        } catch (const Exception &) {
            // One failing dataset does not keep the others stale.
        }
    }
}

// --- Mouse ---

bool TVectorContainer::CtrlAltPick(const TPoint &at, bool shiftHeld)
{
    TCompositionLayer *layer = GetActiveLayer();
    // The position goes from device to flat to model coordinates, using the active layer's
    // transformator for both steps.
    const TModelPoint point =
        GetTransformator(layer)->FlatToModel(GetTransformator(layer)->DeviceToFlat(at));
    if (!PickAtPoint(point, shiftHeld)) {
        // A miss drops the selection, but an already empty one is not announced again.
        if (selectedFigures->Count() > 0) {
            selectedFigures->Clear();
            SelectionChanged();
        }
        return false;
    }
    // The active layer is asked for again because the pick may have changed it.
    if (GetActiveVectorLayer()) {
        if (ModeClasses().SetEdit)
            ModeClasses().SetEdit(*this);
        SetEditPhase(DefaultEditPhase);
    }
    return true;
}

void TVectorContainer::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    const Qt::KeyboardModifiers mods = event->modifiers();
    if (event->button() == Qt::RightButton) {
        // The previous menu's target is cleared, so that a click on empty ground does not act on
        // an old figure. The point is kept in the model coordinates of the view's own
        // transformator.
        ContextMenuFigure = nullptr;
        ContextMenuLayer = nullptr;
        TContainerLayerTransformator &t = *GetTransformator(nullptr);
        ContextMenuPoint = t.FlatToModel(t.DeviceToFlat({at.x(), at.y()}));
    }
    if (event->button() == Qt::LeftButton && !IsTracking() && (mods & Qt::ControlModifier)
        && (mods & Qt::AltModifier)) {
        CtrlAltPick({at.x(), at.y()}, mods & Qt::ShiftModifier);
        // Returning here keeps the pick from also reaching the current mode as an ordinary press.
        return;
    }
    TLayeredContainer::mousePressEvent(event);
}

void TVectorContainer::mouseMoveEvent(QMouseEvent *event)
{
    if (!SnapCursor) {
        TLayeredContainer::mouseMoveEvent(event);
        return;
    }
    const QPoint at = event->position().toPoint();
    TPoint adjusted;
    AdjustRect({at.x(), at.y()}, adjusted);
    TContainerLayerTransformator &t = *GetTransformator(nullptr);
    // The provider works in flat coordinates, so the adjusted position is converted, snapped and
    // converted back to device pixels.
    TFlatPoint flat = t.DeviceToFlat(adjusted);
    if (SnapProvider)
        SnapProvider->Snap(*this, flat, false);
    const TPoint snapped = t.FlatToDevice(flat);
    // The base handler would read the raw position from the event, so the snapped one is routed
    // directly.
    RouteMouseMove(event->modifiers(), snapped.X, snapped.Y);
}

void TVectorContainer::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Qt delivers the second press of a double click as this event and not as a press. It is
    // passed on as one, with the flag set so that the modes can tell them apart.
    DoubleClickPress = true;
    try {
        TLayeredContainer::mousePressEvent(event);
    } catch (...) {
        // The flag must not outlive the call, or the next single press would be taken for a double
        // click.
        DoubleClickPress = false;
        throw;
    }
    DoubleClickPress = false;
}
