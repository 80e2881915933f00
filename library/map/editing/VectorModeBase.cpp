// The common ground of the editing view's modes: the refusal of other views, the figure verbs
// in the context menu and the start-up registration.
#include "library/map/editing/VectorContainer.h"
#include "library/map/editing/VectorModes.h"

#include "library/core/containers/PackSetOperations.h"
#include "library/core/geometry/RectHandles.h"

#include "platform/base/Exception.h"

#include <QAction>
#include <QMenu>

// Gives the editing modes their shared ground: a table through which the view recognises modes and
// switches to editing, a base handler that accepts only a TVectorContainer, small helpers for
// frames and modifier keys, and the figure verbs of the context menu. BuildPopupMenu finds the
// figure under the pointer and inserts its verbs, and VerbClicked runs the chosen one. Between
// these two the layer, figure and point are kept in the view's ContextMenu fields, so the search
// must come before any click is handled.
void RegisterVectorModes()
{
    TVectorContainer::ModeClasses() = {
        [](const TContainerModeHandler *h) {
            return dynamic_cast<const TContainerModeDraw *>(h) != nullptr;
        },
        [](const TContainerModeHandler *h) {
            return dynamic_cast<const TContainerModeEdit *>(h) != nullptr;
        },
        [](const TContainerModeHandler *h) {
            return dynamic_cast<const TContainerModeEditPoints *>(h) != nullptr;
        },
        [](TVectorContainer &view) { view.SetModeByClass<TContainerModeEdit>(0, -1, -1); },
    };
}

void UnregisterVectorModes()
{
    // Leaves SetEdit empty, which is why VerbClicked tests it before calling.
    TVectorContainer::ModeClasses() = {};
}

// className serves only the error text; the dynamic_cast decides, and it also fails for a null
// container.
TVectorContainerModeHandler::TVectorContainerModeHandler(TCustomContainer *container, int param,
                                                         const char *className)
    : TContainerModeHandler(container, param)
    , vectorContainer(dynamic_cast<TVectorContainer *>(container))
{
    if (!vectorContainer)
        throw Exception(
            QStringLiteral(
                "Режим %1 может быть применен только для TVectorContainer и его потомков")
                .arg(QLatin1String(className)));
}

// Positions 2 and 5 carry no mode and give -1, as does anything outside 0 to 7; item 4 gives
// smByPolygon.
int SelectModeOfSubModeItem(int item)
{
    static constexpr int modes[] = {smInsideRect, smByRect, -1, smInsidePolygon, smByPolygon, -1,
                                    smInsideCircle, smByCircle};
    return item >= 0 && item < 8 ? modes[item] : -1;
}

// The first match wins, so Shift with Ctrl means union; with none of the three keys the result is
// 0.
int CombineModeOfShift(Qt::KeyboardModifiers shift)
{
    if (shift & Qt::ShiftModifier)
        return pcUnion;
    if (shift & Qt::ControlModifier)
        return pcSymmetricDifference;
    if (shift & Qt::AltModifier)
        return pcSubtract;
    return 0;
}

// The frame is kept in flat coordinates and converted to device ones first, so the hit test works
// in pixels. Returns -1 when nothing is selected or the frame is empty.
int FrameHandleAt(TVectorContainer &view, int x, int y)
{
    if (view.SelectedFigures().Count() == 0 || IsFlatRectEmpty(view.SelectionFrame()))
        return -1;
    TRect frame;
    view.GetTransformator(nullptr)->FlatRectToDevice(view.SelectionFrame(), frame);
    return FindRectHandle(frame, {x, y}, 5);
}

void AdjustFlatPoint(TVectorContainer &view, TFlatPoint &point)
{
    TContainerLayerTransformator &t = *view.GetTransformator(nullptr);
    const TPoint device = t.FlatToDevice(point);
    TPoint adjusted;
    view.AdjustRect(device, adjusted);
    // An unchanged pixel leaves the point alone. At one pixel per unit, a point at 10.4 would
    // otherwise come back as 10.
    if (adjusted != device)
        point = t.DeviceToFlat(adjusted);
}

// --- Figure verbs in the context menu ---

TContainerModeWithItemPopupMenu::~TContainerModeWithItemPopupMenu()
{
    FreeItems();
}

void TContainerModeWithItemPopupMenu::FreeItems()
{
    for (const QPointer<QAction> &item : inserted) {
        // The pointer is null if the action has already been deleted, for instance along with its
        // menu.
        if (!item)
            continue;
        // The submenu is a child of the popup, not of the action, so it is deleted separately and
        // takes its own items with it.
        delete item->menu();
        delete item.data();
    }
    inserted.clear();
}

// Records layer, figure and point for the later click. Outside the draw mode the single selected
// figure wins if it lies within the tolerance, even where the general search would find another.
bool TContainerModeWithItemPopupMenu::FindPopupItem(int x, int y)
{
    TVectorContainer &view = VectorContainer();
    TVectorLayer *layer = view.GetActiveVectorLayer();
    view.ContextMenuLayer = layer;
    view.ContextMenuFigure = nullptr;
    if (!layer)
        return false;
    TContainerLayerTransformator &t = *view.GetTransformator(layer);
    const TModelPoint point = t.FlatToModel(t.DeviceToFlat({x, y}));
    view.ContextMenuPoint = point;
    const double tolerance = t.GetModelTolerance(point);
    TFigure *single = view.GetSingleSelectedFigure();
    if (!view.IsDrawMode() && single && view.GetFigureDistance(layer, single, point) <= tolerance)
        view.ContextMenuFigure = single;
    else
        view.ContextMenuFigure = view.FindFigureAt(layer, point, 0, nullptr, tolerance);
    return view.ContextMenuFigure != nullptr;
}

void TContainerModeWithItemPopupMenu::BuildPopupMenu(int x, int y, QMenu *popupMenu, bool &handled)
{
    FreeItems();
    popupPoint = {x, y};
    TVectorContainer &view = VectorContainer();
    if (popupMenu && FindPopupItem(x, y)) {
        // Null for an empty menu, in which case insertAction appends. Inserting each item before
        // this same action keeps the verbs in order, ahead of the entries already there.
        QAction *before = popupMenu->actions().value(0);
        QAction *previous = nullptr;
        const int count = view.GetItemVerbCount(view.ContextMenuLayer, view.ContextMenuFigure);
        for (int j = 0; j < count; ++j) {
            TMenuVerb verb = view.GetItemVerb(view.ContextMenuLayer, view.ContextMenuFigure,
                                              view.ContextMenuPoint, j);
            // A leading underscore puts the verb under the last top-level item: "A", "_B", "_C",
            // "D" gives A with B and C below it, then D. With no item before it, such a verb goes
            // to the top level.
            const bool subItem = verb.Caption.startsWith(QLatin1Char('_'));
            if (subItem)
                verb.Caption.remove(0, 1);
            QAction *item = CreateMenuItemFromVerb(verb, popupMenu);
            // Stored as a negative number starting at -1, so verb 3 is kept as -4 and VerbClicked
            // gets -(-4) - 1 = 3 back.
            item->setData(-(j + 1));
            QObject::connect(item, &QAction::triggered, [this, item] { VerbClicked(item); });
            if (subItem && previous) {
                QMenu *sub = previous->menu();
                if (!sub) {
                    sub = new QMenu(popupMenu);
                    previous->setMenu(sub);
                }
                // The submenu does not take ownership through addAction, so the parent is set
                // explicitly; only top-level items go into inserted.
                item->setParent(sub);
                sub->addAction(item);
            } else {
                popupMenu->insertAction(before, item);
                inserted.emplace_back(item);
                previous = item;
            }
        }
    }
    view.update();
}

void TContainerModeWithItemPopupMenu::VerbClicked(QAction *item)
{
    // An item that opens a submenu is no command itself.
    if (item->menu())
        return;
    TVectorContainer &view = VectorContainer();
    if (TVectorContainer::ModeClasses().SetEdit)
        TVectorContainer::ModeClasses().SetEdit(view);
    try {
        view.ExecuteItemVerb(view.ContextMenuLayer, view.ContextMenuFigure, view.ContextMenuPoint,
                             -item->data().toInt() - 1);
    } catch (...) {
        // Cleared on failure too, so that later painting does not highlight the figure.
        view.ContextMenuFigure = nullptr;
        throw;
    }
    view.ContextMenuFigure = nullptr;
    view.UpdateEditState();
}

void TContainerModeWithItemPopupMenu::PopupMenuClosed()
{
    VectorContainer().update();
    FreeItems();
}

// The highlight is drawn at each paint while the popup is showing, before the base handler's own
// work.
void TContainerModeWithItemPopupMenu::BeforePaint(TCustomContainer &container)
{
    TVectorContainer &view = VectorContainer();
    if (view.PopupShowing() && view.ContextMenuFigure)
        view.HighlightFigure(popupPoint.X, popupPoint.Y, view.ContextMenuFigure,
                             view.ContextMenuLayer);
    TVectorContainerModeHandler::BeforePaint(container);
}
