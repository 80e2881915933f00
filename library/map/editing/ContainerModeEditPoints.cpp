/*
 * Edits the handles of a single selected figure: they can be selected by area, moved, transformed
 * together and deleted from the popup menu. The view's SelectedHandles holds the chosen handle
 * indexes, and SelectedHandleAt is the common test for cursor, press and menu. The mode needs an
 * active layer and exactly one selected figure; without them a press is left unhandled. The delete
 * item lives from the building of the popup menu until it closes or the mode is destroyed.
 */
#include "library/map/editing/ModePaintErrors.h"
#include "library/map/editing/VectorContainer.h"
#include "library/map/editing/VectorModes.h"

#include "library/core/containers/PackSetOperations.h"
#include "library/core/containers/TypedPacks.h"
#include "library/core/geometry/RectHandles.h"
#include "library/map/modes/StandardModeInfo.h"
#include "library/trees/cursors/CursorIds.h"

#include "platform/base/Exception.h"

#include <QAction>
#include <QMenu>

TContainerModeEditPoints::~TContainerModeEditPoints()
{
    FreeItem();
}

void TContainerModeEditPoints::GetInfo(TModeInfo &info)
{
    TVectorContainer &view = VectorContainer();
    info.Caption = QStringLiteral("Редактирование частей");
    info.Hint = QStringLiteral("Режим редактирования частей фигур");
    info.ButtonCaption = QStringLiteral("Редактирование\r\nчастей фигур");
    info.Group = 40;
    info.Order = 20;
    info.ShortCut = TextToShortCut(QStringLiteral("X"));
    info.ImageIndex = 1404;
    bool enabled = view.CanEditActiveLayer(false) && !view.IsDrawMode();
    TFigure *single = enabled ? view.GetSingleSelectedFigure() : nullptr;
    // From here on the flag means that an enabled handle was found; the loop stops at the first
    // one.
    enabled = false;
    if (single) {
        TVectorLayer *layer = view.GetActiveVectorLayer();
        const int count = view.GetFigureHandleCount(layer, single);
        for (int i = 0; i < count && !enabled; ++i)
            enabled = view.GetFigureHandle(layer, single, i).Enabled;
    }
    info.Enabled = enabled;
}

void TContainerModeEditPoints::Activate()
{
    TVectorContainer &view = VectorContainer();
    view.SnapCursor = true;
    // Indexes left from earlier work may belong to another figure, so they are dropped before the
    // edit state is updated.
    view.SelectedHandles().Clear();
    view.UpdateEditState();
    view.update();
}

void TContainerModeEditPoints::Deactivate()
{
    VectorContainer().SnapCursor = false;
    VectorContainer().update();
}

// Gives the index of a handle that is both hit and selected, otherwise -1. With handles 1 and 2
// selected, a point on handle 3 gives -1, as does a missing layer or single figure.
int TContainerModeEditPoints::SelectedHandleAt(int x, int y)
{
    TVectorContainer &view = VectorContainer();
    TVectorLayer *layer = view.GetActiveVectorLayer();
    TFigure *single = view.GetSingleSelectedFigure();
    if (!layer || !single)
        return -1;
    TContainerLayerTransformator &t = *view.GetTransformator(layer);
    const int index = view.FindHandleAt(layer, single, true, t.FlatToModel(t.DeviceToFlat({x, y})));
    return index >= 0 && view.SelectedHandles().Contains(index) ? index : -1;
}

TCursor TContainerModeEditPoints::GetCursor(Qt::KeyboardModifiers shift, int x, int y)
{
    TVectorContainer &view = VectorContainer();
    if (!view.GetActiveVectorLayer())
        return crArrow;
    if (SelectedHandleAt(x, y) >= 0)
        return crAdjust;
    // The frame is offered from two selected handles up; a single one is just moved.
    if (view.SelectedHandles().Count() > 1) {
        const int handle = FrameHandleAt(view, x, y);
        if (handle >= 0)
            return GetRectHandleCursor(handle);
    }
    return GetSelectionCursor(shift);
}

void TContainerModeEditPoints::MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x,
                                         int y, bool &handled)
{
    handled = false;
    TVectorContainer &view = VectorContainer();
    if (button != Qt::LeftButton || !view.GetActiveVectorLayer() || !view.GetSingleSelectedFigure())
        return;
    // Updates the edit state on each way out below, whether the press transformed, moved or
    // selected.
    struct EndState
    {
        TVectorContainer &view;
        ~EndState() { view.UpdateEditState(); }
    } endState{view};
    // The frame is tested before the handles, so where both lie under the mouse the press
    // transforms.
    if (view.SelectedHandles().Count() > 1 && FrameHandleAt(view, x, y) >= 0) {
        view.TransformSelection(x, y, true);
        return;
    }
    // With Shift, Alt or Ctrl held, a press on a selected handle goes on to the area selection,
    // where the key sets the combine mode.
    if (SelectedHandleAt(x, y) >= 0
        && !(shift & (Qt::ShiftModifier | Qt::AltModifier | Qt::ControlModifier))) {
        // The first argument is true for moving handles; the figure mode passes false to move
        // whole figures.
        view.MoveSelection(true, false);
        return;
    }
    try {
        TIntegerPack tracked(false);
        SelectHandlesInArea(view, tracked);
        // Reached after the tracking has succeeded; until then just the local pack has been
        // filled.
        CombineIntegerPacks(&view.SelectedHandles(), &tracked, CombineModeOfShift(shift));
        view.UpdateEditState();
        view.update();
    } catch (const Exception &) {
        // A failed area selection leaves the handle selection as it was.
    }
}

// Can be called repeatedly: the pointer is reset, and deleting null does nothing.
void TContainerModeEditPoints::FreeItem()
{
    delete deleteItem.data();
    deleteItem = nullptr;
}

void TContainerModeEditPoints::BuildPopupMenu(int x, int y, QMenu *popupMenu, bool &)
{
    // Removes an item left from an earlier menu before the early return, so no more than one
    // exists.
    FreeItem();
    if (!popupMenu || SelectedHandleAt(x, y) < 0)
        return;
    TMenuVerb verb;
    verb.Caption = QStringLiteral("Удалить");
    verb.ImageIndex = 16;
    verb.ShortCut = TextToShortCut(QStringLiteral("Ctrl+Del"));
    deleteItem = CreateMenuItemFromVerb(verb, popupMenu);
    // Puts the item before the first entry. For an empty menu value(0) is null, and Qt then
    // appends it.
    popupMenu->insertAction(popupMenu->actions().value(0), deleteItem);
    TVectorContainer *view = &VectorContainer();
    // The lambda holds the view and not this mode, so the view has to live as long as the item
    // does.
    QObject::connect(deleteItem, &QAction::triggered,
                     [view] { view->DeleteSelection(true, true); });
}

void TContainerModeEditPoints::PopupMenuClosed()
{
    FreeItem();
}

void TContainerModeEditPoints::BeforePaint(TCustomContainer &container)
{
    TVectorContainerModeHandler::BeforePaint(container);
    TVectorContainer &view = VectorContainer();
    try {
        view.DrawFigureHandles(&view.GetImprovedBitmap().Canvas(), false, true);
    } catch (const Exception &error) {
        // Without a selected figure the failing handles are not drawn again at the next paint; the
        // message itself has to wait until this paint is over.
        view.SelectedFigures().Clear();
        view.SelectionChanged();
        ShowErrorAfterPaint(&view, error);
    }
}
