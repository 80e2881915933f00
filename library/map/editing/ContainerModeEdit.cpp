/*
 * Selects, moves and reshapes whole figures of the active vector layer. A left press goes through
 * MouseDown to LeftPress, which tries in turn a double click, a handle of the single selected
 * figure, the frame around the selection, a move, and at last an area selection. The view's edit
 * phase decides what is on offer: handles in epSelect, the frame in epGroup. It has to be brought
 * in line whenever the selection changes. GetCursor makes the same handle and frame tests, so the
 * cursor foretells what a press would do.
 */
#include "library/map/editing/ModePaintErrors.h"
#include "library/map/editing/VectorContainer.h"
#include "library/map/editing/VectorModes.h"

#include "library/core/containers/PackSetOperations.h"
#include "library/core/geometry/RectHandles.h"
#include "library/map/modes/StandardModeInfo.h"
#include "library/map/tracking/TrackErrors.h"
#include "library/trees/cursors/CursorIds.h"

#include "platform/base/Exception.h"

namespace {

// Inside the mode's methods the bare name SubModeItem means the mode's own member, which hides
// this type.
struct SubModeItem
{
    const char *Caption;
    int Image;
};

// The "-" rows take an index too, so the first polygon item is 3, not 2. The order has to agree
// with SelectModeOfSubModeItem, which turns these indexes into select modes.
constexpr SubModeItem SelectionItems[] = {
    {"Внутри прямоугольника", 1241}, {"По прямоугольнику", 1242}, {"-", -1},
    {"Внутри полигона", 1243},       {"По полигону", 1244},       {"-", -1},
    {"Внутри круга", 1245},          {"По кругу", 1246},
};

// A press with none of these keys counts as plain in LeftPress; with one of them it changes how
// the new selection is combined with the old.
constexpr Qt::KeyboardModifiers SelectionKeys =
    Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;

} // namespace

void TContainerModeEdit::GetInfo(TModeInfo &info)
{
    info.Caption = QStringLiteral("Редактирование");
    info.Hint = QStringLiteral("Режим редактирования фигур");
    info.ButtonCaption = QStringLiteral("Редактирование\r\nфигур");
    info.Group = 40;
    info.Order = 10;
    info.ShortCut = TextToShortCut(QStringLiteral("E"));
    info.ImageIndex = 356;
    info.Enabled = VectorContainer().CanEditActiveLayer(false);
}

void TContainerModeEdit::GetSubModeHint(int, QString &name, int &itemNumber, int &imageIndex)
{
    name.clear();
    // The number of rows in SelectionItems, with the two "-" rows counted. It has to change
    // together with the table and the range test in GetSubModeInfo.
    itemNumber = 8;
    imageIndex = -1;
}

void TContainerModeEdit::GetSubModeInfo(int, int item, QString &name, int &imageIndex,
                                        bool &enabled, TShortCut &shortCut)
{
    // An index outside the table gives an empty name and no image instead of reading past the
    // array.
    const bool known = item >= 0 && item < 8;
    name = known ? QString::fromUtf8(SelectionItems[item].Caption) : QString();
    imageIndex = known ? SelectionItems[item].Image : -1;
    enabled = true;
    shortCut = 0;
}

void TContainerModeEdit::SetPhaseBySelection()
{
    TVectorContainer &view = VectorContainer();
    const int count = view.SelectedFigures().Count();
    // No figure gives epSelect, one gives the view's default phase, and two or more give epGroup.
    view.SetEditPhase(count == 0 ? epSelect : count == 1 ? view.DefaultEditPhase : epGroup);
}

void TContainerModeEdit::Activate()
{
    TContainerModeWithItemPopupMenu::Activate();
    TVectorContainer &view = VectorContainer();
    const int mode = SelectModeOfSubModeItem(SubModeItem);
    // A negative mode means that the item stands for no select mode; the view then keeps the one
    // it had.
    if (mode >= 0)
        view.ContainerSelectMode = TContainerSelectMode(mode);
    view.SnapCursor = true;
    // The phase is set before UpdateEditState, so the update works with the phase that fits the
    // selection.
    SetPhaseBySelection();
    view.UpdateEditState();
    view.update();
}

void TContainerModeEdit::Deactivate()
{
    VectorContainer().SnapCursor = false;
    VectorContainer().update();
}

TCursor TContainerModeEdit::GetCursor(Qt::KeyboardModifiers shift, int x, int y)
{
    TVectorContainer &view = VectorContainer();
    TVectorLayer *layer = view.GetActiveVectorLayer();
    if (!layer)
        return crAdjust;
    // While a drag is tracked, the handle and frame tests are skipped and the selection cursor
    // stays.
    if (!view.IsTracking()) {
        TFigure *single = view.GetSingleSelectedFigure();
        if (view.EditPhase() == epSelect && single) {
            TContainerLayerTransformator &t = *view.GetTransformator(layer);
            // The false selects the handle set of this mode, as in LeftPress; the parts mode
            // passes true.
            const int handle =
                view.FindHandleAt(layer, single, false, t.FlatToModel(t.DeviceToFlat({x, y})));
            if (handle >= 0)
                return view.GetFigureHandleCursor(layer, single, false, handle);
        }
        if (view.EditPhase() == epGroup) {
            const int handle = FrameHandleAt(view, x, y);
            if (handle >= 0)
                return GetRectHandleCursor(handle);
        }
    }
    return GetSelectionCursor(shift);
}

void TContainerModeEdit::MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x,
                                   int y, bool &handled)
{
    handled = false;
    if (button != Qt::LeftButton || !VectorContainer().GetActiveVectorLayer())
        return;
    // Set before LeftPress runs, so the press counts as handled even if that call throws.
    handled = true;
    LeftPress(shift, x, y);
}

// Searches the selected figures first and the others after them. If selected figure A lies under
// unselected figure B, a press on both finds A, so the selection can be dragged from beneath. The
// active layer must not be null.
TFigure *TContainerModeEdit::FigureUnder(const TModelPoint &point)
{
    TVectorContainer &view = VectorContainer();
    TVectorLayer *layer = view.GetActiveVectorLayer();
    const double tolerance = view.GetTransformator(layer)->GetModelTolerance(point);
    TFigure *figure =
        view.FindFigureAt(layer, point, ffSelectedOnly, VisibleFigureFilter, tolerance);
    return figure ? figure : view.FindFigureAt(layer, point, 0, VisibleFigureFilter, tolerance);
}

void TContainerModeEdit::LeftPress(Qt::KeyboardModifiers shift, int x, int y)
{
    TVectorContainer &view = VectorContainer();
    TVectorLayer *layer = view.GetActiveVectorLayer();
    TContainerLayerTransformator &t = *view.GetTransformator(layer);
    const TModelPoint point = t.FlatToModel(t.DeviceToFlat({x, y}));
    if (view.DoubleClickPress) {
        // Searches with no flags, so a selected figure gets no preference here as it does in
        // FigureUnder.
        TFigure *figure =
            view.FindFigureAt(layer, point, 0, VisibleFigureFilter, t.GetModelTolerance(point));
        if (figure && figure->GetVisible())
            view.FigureDoubleClick(layer, figure, point);
        // This return comes before endState exists, so a double click does not run UpdateEditState
        // here.
        return;
    }
    // The destructor updates the edit state on every way out from here on, early returns and
    // exceptions included.
    struct EndState
    {
        TVectorContainer &view;
        ~EndState() { view.UpdateEditState(); }
    } endState{view};

    TFigurePack &selection = view.SelectedFigures();
    // Taken before the selection is touched; the comparisons below need the figure that was single
    // at the time of the press.
    TFigure *single = view.GetSingleSelectedFigure();
    const bool ctrlAlt = (shift & Qt::ControlModifier) && (shift & Qt::AltModifier);
    // With Ctrl and Alt both held, handles and frame are ignored. The move below needs a press
    // without keys, so an area selection can then start on top of a selected figure.
    if (!ctrlAlt) {
        if (view.EditPhase() == epSelect && single
            && view.FindHandleAt(layer, single, false, point) >= 0) {
            view.MoveHandle(x, y);
            return;
        }
        if (view.EditPhase() == epGroup && FrameHandleAt(view, x, y) >= 0) {
            view.TransformSelection(x, y, false);
            return;
        }
    }
    TFigure *figure = FigureUnder(point);
    const bool noKeys = !(shift & SelectionKeys);
    if (view.EditPhase() == epGroup && figure && selection.Contains(figure) && noKeys) {
        // If nothing was moved, a press on the single selected figure turns the frame into
        // handles. The EPointTracked branch below does the reverse, so repeated clicks switch
        // between the two.
        if (!view.MoveSelection(false, false) && figure == single)
            view.SetEditPhase(epSelect);
        return;
    }
    const int mode = CombineModeOfShift(shift);
    try {
        // The area fills a separate pack, so the selection is still untouched if the tracking
        // throws.
        TFigurePack tracked(false, false);
        SelectFiguresInArea(view, tracked);
        view.SetEditPhase(epSelect);
        CombineObjectPacks(&selection, &tracked, mode);
        // When the same single figure is selected as before, no change is announced.
        if (!(single && view.GetSingleSelectedFigure() == single))
            view.SelectionChanged();
        // Here a count other than 1, zero included, gives epGroup.
        view.SetEditPhase(selection.Count() == 1 ? view.DefaultEditPhase : epGroup);
    } catch (const EPointTracked &) {
        // EPointTracked means that the area shrank to a point, so the press is treated as a click
        // on whatever lies there.
        figure = FigureUnder(point);
        if (figure && figure == single && noKeys) {
            view.SetEditPhase(epGroup);
            view.update();
            return;
        }
        if (figure) {
            // The clicked figure is wrapped in a pack, so a click follows the same combine mode as
            // an area.
            TFigurePack one(false, false);
            one.Add(figure, false);
            CombineObjectPacks(&selection, &one, mode);
            layer->SetLayerSelection(&selection);
            view.RefreshContent(true, false);
            view.SelectionChanged();
        } else if (noKeys) {
            // A plain click on an empty spot clears the selection; with a key held the selection
            // is kept.
            selection.Clear();
            view.SelectionChanged();
        }
        SetPhaseBySelection();
    }
}

void TContainerModeEdit::BeforePaint(TCustomContainer &container)
{
    TContainerModeWithItemPopupMenu::BeforePaint(container);
    TVectorContainer &view = VectorContainer();
    if (view.SelectedFigures().Count() == 0)
        return;
    try {
        view.DrawSelection(&view.GetImprovedBitmap().Canvas(), view.EditPhase() == epGroup);
    } catch (const Exception &error) {
        // Clearing the selection makes the next paint return at the count test above, so the same
        // failure does not come back with each repaint.
        view.SelectedFigures().Clear();
        view.SelectionChanged();
        ShowErrorAfterPaint(&view, error);
    }
}

void TContainerModeEdit::AdjustTrackPoint(const TFlatPoint &, TFlatPoint &current)
{
    // The adjustment depends on the view's AdjustTracking switch, and nothing is snapped to nodes
    // as it is in the drawing mode.
    if (VectorContainer().AdjustTracking)
        AdjustFlatPoint(VectorContainer(), current);
}

void TContainerModeEdit::TrackPoint(TFlatPoint &point, bool &)
{
    if (VectorContainer().AdjustTracking)
        AdjustFlatPoint(VectorContainer(), point);
}
