/*
 * Shows property rows in a tree view and passes keys, clicks, expansion, resizing, painting and
 * editing of a node to its row. A left press records the row's serial and the action under the
 * mouse; the release turns them into a click, a button call or a popup menu. Change notices and
 * menu choices arrive as posted messages that carry serials, so a target destroyed meanwhile is
 * simply not found. Collapsed states and heights live in the process-wide packs under the row's
 * key and outlast the nodes. Painting reads the hover and press fields set by the mouse handlers.
 */
#include "library/trees/properties/PropertyTree.h"

#include "library/controls/drawing/ColorBlending.h"
#include "library/trees/properties/PropertyIdPacks.h"
#include "platform/ui/drawing/Canvas.h"
#include "platform/ui/events/PostedMessage.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace {

bool IsLabel(const TProperty *row)
{
    return dynamic_cast<const TPropertyLabel *>(row) != nullptr;
}

// A group heading colours the whole width of its row.
bool IsColouredLabel(const TProperty *row)
{
    return IsLabel(row) && (row->Color() == 0xC0FFFF || row->Color() == 0x40FFFF);
}

} // namespace

TPropertyTree::TPropertyTree(QWidget *parent)
    : TCustomPropTreeView(parent), properties(std::make_unique<TTreeProperties>(this))
{
    SetFormatted(true);
}

TPropertyTree::~TPropertyTree()
{
    // The list was given a pointer to this tree, so it is destroyed here, while the tree's other
    // members are still alive.
    properties.reset();
}

void TPropertyTree::SetContainer(IContainer *Value)
{
    if (container != Value)
        container = Value;
}

TTreeNode *TPropertyTree::FindPropertyNode(const TProperty *Property) const
{
    // Without this check a null property would match the first node that has no row.
    if (!Property)
        return nullptr;
    for (TTreeNode *node = Items()->GetFirstNode(); node; node = Items()->GetNext(node))
        if (NodeProperty(node) == Property)
            return node;
    return nullptr;
}

void TPropertyTree::SelectProperty(TProperty *Property)
{
    // A property without a node, or a null one, ends up as a null selection.
    SetSelected(FindPropertyNode(Property));
}

TProperty *TPropertyTree::GetSelectedProperty() const
{
    return NodeProperty(Selected());
}

void TPropertyTree::DoPropertyChange(TProperty *Prop, bool StateClicked)
{
    if (OnPropertyChange)
        OnPropertyChange(this, Prop, StateClicked);
}

void PostPropertyChange(TPropertyTree *Tree, TProperty *Property, bool StateClicked)
{
    // The serial travels instead of the pointer because the row may be gone by the time the
    // message is delivered.
    if (Tree && Property)
        PostMessage(Tree, PropertyChangeMessage, std::intptr_t(Property->Serial()), StateClicked ? 1 : 0);
}

// Messages and keys

bool TPropertyTree::event(QEvent *event)
{
    if (event->type() == TMessageEvent::EventType()) {
        const auto *message = static_cast<TMessageEvent *>(event);
        if (message->Msg == PropertyChangeMessage) {
            // A row that a refill destroyed after posting is no longer found.
            auto *row = dynamic_cast<TProperty *>(FindLiveObject(TLiveSerial(message->WParam)));
            if (row && row->Tree() == this)
                DoPropertyChange(row, message->LParam != 0);
            // The message counts as handled even when its row is gone or belongs to another tree.
            return true;
        }
        if (message->Msg == PropertyVerbMessage) {
            DoVerbClick(TLiveSerial(message->WParam), int(message->LParam));
            return true;
        }
    }
    // Tab is caught here because QWidget's own event handling would use it to move the focus to
    // another widget before keyPressEvent saw it.
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            const bool up = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
            // Tab becomes Down, and Shift+Tab or Backtab becomes Up. The modifiers are dropped so
            // that Shift does not reach the arrow key, and the event queue takes ownership of the
            // new event.
            QCoreApplication::postEvent(this, new QKeyEvent(QEvent::KeyPress, up ? Qt::Key_Up : Qt::Key_Down,
                                                            Qt::NoModifier));
            return true;
        }
    }
    return TCustomPropTreeView::event(event);
}

void TPropertyTree::DoVerbClick(TLiveSerial MenuSerial, int Index)
{
    // The menu may have been destroyed between the choice and this message, in which case the
    // choice is dropped.
    auto *menu = dynamic_cast<TPropertyMenu *>(FindLiveObject(MenuSerial));
    if (!menu)
        return;
    auto *verb = dynamic_cast<TPropertyVerbProc *>(menu->GetVerb(Index));
    if (!verb || !verb->Proc)
        return;
    // A copy is called because the procedure may destroy the menu, and with it the verb that holds
    // the original.
    const TPropertyVerbProcedure proc = verb->Proc;
    proc(menu->Property, verb);
}

void TPropertyTree::keyPressEvent(QKeyEvent *event)
{
    if (TProperty *row = GetSelectedProperty()) {
        int key = event->key();
        // The row sees the key before the tree and may change it through the reference; setting it
        // to 0 keeps the key from the tree.
        row->KeyDown(key, event->modifiers());
        if (key == 0)
            return;
    }
    TCustomPropTreeView::keyPressEvent(event);
}

void TPropertyTree::keyboardSearch(const QString &)
{
}

// Mouse

TProperty *TPropertyTree::PressedProperty() const
{
    // Serial 0 stands for no pressed row. Going through the live objects gives null, not a
    // dangling pointer, if the row was destroyed while the button was down.
    return pressedSerial ? dynamic_cast<TProperty *>(FindLiveObject(pressedSerial)) : nullptr;
}

void TPropertyTree::RepaintRowOf(TTreeNode *node)
{
    if (!node || ResizeState == 1)
        return;
    const QRect row = NodeDisplayRect(node, false);
    // The update spans the whole viewport width, so the caption, value and actions of the row are
    // redrawn together.
    if (!row.isEmpty())
        viewport()->update(QRect(0, row.top(), viewport()->width(), row.height()));
}

void TPropertyTree::UpdateHotRow(QPoint point)
{
    mouseX = point.x();
    TTreeNode *node = GetNodeAt(point);
    if (NodeProperty(node))
        RepaintRowOf(node);
    // The row last under the mouse is found through the old hotY, which is why hotY is overwritten
    // only at the end. It needs a repaint as well, to lose its hover look.
    TTreeNode *previous = GetNodeAt(QPoint(point.x(), hotY));
    if (previous != node)
        RepaintRowOf(previous);
    hotY = point.y();
}

int TPropertyTree::ActionAt(const TProperty *Property, int X) const
{
    for (int index = 0; index < Property->GetActionCount(); ++index) {
        const TPropertyAction *action = Property->GetAction(index);
        // Both ends belong to the action: with Left 80 and Right 95, X = 95 hits and X = 96
        // misses. Where ranges overlap, the lowest index wins.
        if (action->IsActive() && X >= action->Left && X <= action->Right)
            return index;
    }
    return -1;
}

void TPropertyTree::mouseMoveEvent(QMouseEvent *event)
{
    UpdateHotRow(event->position().toPoint());
    TCustomPropTreeView::mouseMoveEvent(event);
}

void TPropertyTree::mousePressEvent(QMouseEvent *event)
{
    const QPoint point = event->position().toPoint();
    TCustomPropTreeView::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    leftDown = true;
    pressedAction = -1;
    UpdateHotRow(point);
    // The node is looked up after the base class has handled the press, so that any change it made
    // to the tree is already taken into account.
    TTreeNode *node = GetNodeAt(point);
    TProperty *row = NodeProperty(node);
    const bool onStateIcon = row && node->StateIndex() > 0 && [&] {
        const QRect icon = NodeLayout(node).StateImage;
        return point.x() >= icon.left() && point.x() <= icon.right();
    }();
    if (onStateIcon) {
        // A press on the state icon is reported at once. With no pressed row recorded, the release
        // does not add a click to it.
        pressedSerial = 0;
        DoPropertyChange(row, true);
        return;
    }
    // The press position is kept in value coordinates, since both Click and DrawValue receive it
    // in that form.
    downX = ValueX(point.x());
    pressedSerial = row ? row->Serial() : 0;
    if (row)
        pressedAction = ActionAt(row, point.x());
}

void TPropertyTree::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint point = event->position().toPoint();
    TProperty *row = event->button() == Qt::LeftButton ? PressedProperty() : nullptr;
    // The press is copied and its fields are cleared before any handler runs, so a handler that
    // shows a dialog or a menu does not leave the tree painting a held button.
    const int action = pressedAction;
    if (event->button() == Qt::LeftButton) {
        pressedAction = -1;
        pressedSerial = 0;
        leftDown = false;
    }
    TTreeNode *node = GetNodeAt(point);
    // A click counts only if the button is released over the row where it went down. A press on an
    // action must also end on that same action; a press elsewhere on the row goes to Click.
    if (row && NodeProperty(node) == row) {
        if (action < 0)
            row->Click(downX, ValueX(point.x()));
        else if (ActionAt(row, point.x()) == action)
            RunAction(row, action, node);
    }
    TCustomPropTreeView::mouseReleaseEvent(event);
}

void TPropertyTree::RunAction(TProperty *Property, int Index, TTreeNode *Node)
{
    TPropertyAction *action = Property->GetAction(Index);
    const QRect row = NodeDisplayRect(Node, false);
    // Right and the row's last line are inclusive corners, so a range from 80 to 95 gives a
    // rectangle 16 pixels wide.
    const QRect local(QPoint(action->Left, row.top()), QPoint(action->Right, row.top() + row.height() - 1));
    const QRect screen(viewport()->mapToGlobal(local.topLeft()), local.size());
    if (auto *button = dynamic_cast<TPropertyButton *>(action)) {
        // The handler is copied first because it may destroy the row, and the button along with
        // it.
        const TPropertyButtonClick click = button->OnClick;
        click(Property, screen);
    } else if (auto *menu = dynamic_cast<TPropertyMenu *>(action)) {
        menu->Popup(screen.bottomRight(), screen);
    }
}

// Expansion and heights

void TPropertyTree::Expand(TTreeNode *Node)
{
    // The state is recorded before the base class expands the node, and under the row's key, so a
    // row created later with the same key can pick it up.
    if (TProperty *row = NodeProperty(Node))
        PropertyNodeCollapser()->SetPropertyCollapsed(row, false);
    TCustomPropTreeView::Expand(Node);
}

void TPropertyTree::Collapse(TTreeNode *Node)
{
    if (TProperty *row = NodeProperty(Node))
        PropertyNodeCollapser()->SetPropertyCollapsed(row, true);
    TCustomPropTreeView::Collapse(Node);
}

bool TPropertyTree::CanCollapse(TTreeNode *Node)
{
    const TProperty *row = NodeProperty(Node);
    // A row marked NoCollapse refuses outright; otherwise the base class decides.
    return !(row && row->NoCollapse()) && TCustomPropTreeView::CanCollapse(Node);
}

TNodeHeight TPropertyTree::GetNodeHeight(TTreeNode *Node)
{
    TNodeHeight height = TCustomPropTreeView::GetNodeHeight(Node);
    if (const TProperty *row = NodeProperty(Node)) {
        // A height the user dragged earlier takes precedence over the row's own count.
        height.HeightFactor = PropertyNodeRowNumber()->GetPropertyRows(row, row->Rows());
        row->GetRowRange(height.MinHeightFactor, height.MaxHeightFactor);
        // A range such as 1 to 1 fixes the height, while 1 to 10 lets the user drag it.
        height.Resizable = height.MinHeightFactor < height.MaxHeightFactor;
    }
    return height;
}

void TPropertyTree::NodeResized(TTreeNode *Node, int HeightFactor)
{
    TCustomPropTreeView::NodeResized(Node, HeightFactor);
    // Saved under the row's key, which is where GetNodeHeight looks first.
    if (const TProperty *row = NodeProperty(Node))
        PropertyNodeRowNumber()->SetPropertyRows(row, HeightFactor);
}

void TPropertyTree::DoNodeExpanding(TTreeNode *Node)
{
    FillChildrenOnExpand(Node);
}

void TPropertyTree::FillChildrenOnExpand(TTreeNode *Node)
{
    TProperty *row = NodeProperty(Node);
    if (!row || !row->OnFillChildren)
        return;
    // Taken off the row first: a row is filled once, and the callback may destroy the row.
    const TFillChildrenEvent fill = std::move(row->OnFillChildren);
    // A moved-from std::function has no guaranteed state, so it is emptied explicitly;
    // GetNodeDrawOptions also tests it.
    row->OnFillChildren = nullptr;
    // A node that already has children keeps them, and the callback is dropped without being run.
    if (Node->HasChildren())
        return;
    const TLiveSerial serial = row->Serial();
    fill(row, container);
    // The liveness test has to come first: the later conditions read the row, which the callback
    // may have destroyed. If the row has no node or received no children, there is nothing to
    // show.
    if (FindLiveObject(serial) != row || !row->Node || !row->Children() || row->Children()->GetCount() == 0)
        return;
    // The node is read again from the row, as the callback may have rebuilt the tree and left the
    // parameter stale.
    TTreeNode *node = row->Node;
    // Selecting and expanding can scroll the view, so the position is noted here and put back at
    // the end.
    const int top = verticalScrollBar()->value();
    // The destructor ends the update even if the rebuild throws, so BeginUpdate is always paired.
    struct UpdateBracket
    {
        TTreeNodes *nodes;
        explicit UpdateBracket(TTreeNodes *nodes) : nodes(nodes) { nodes->BeginUpdate(); }
        ~UpdateBracket() { nodes->EndUpdate(); }
    } bracket(Items());
    SetSelected(node);
    row->Children()->Rebuild();
    // Selected once more, so the row is the selected one whatever the rebuild did to the
    // selection.
    SetSelected(node);
    node->Expand(false);
    verticalScrollBar()->setValue(top);
}

// Drawing hooks

void TPropertyTree::DoBeforeDrawNode(TTreeNode *Node)
{
    TCustomPropTreeView::DoBeforeDrawNode(Node);
    const TProperty *row = NodeProperty(Node);
    // The font is shared by all nodes, so all four styles are set each time; a node without a row
    // clears them instead of inheriting those of the node drawn before.
    const TFontStyleBits style = row ? row->FontStyle() : 0;
    NodeFont.setBold(style & fsBoldBit);
    NodeFont.setItalic(style & fsItalicBit);
    NodeFont.setUnderline(style & fsUnderlineBit);
    NodeFont.setStrikeOut(style & fsStrikeOutBit);
}

TColor TPropertyTree::GetNodeBackground(TTreeNode *Node)
{
    const TProperty *row = NodeProperty(Node);
    if (row && row->Color() != Colors::clDefault)
        return row->Color();
    return TCustomPropTreeView::GetNodeBackground(Node);
}

TTreeDrawOptions TPropertyTree::GetNodeDrawOptions(TTreeNode *Node)
{
    TTreeDrawOptions options = TCustomPropTreeView::GetNodeDrawOptions(Node);
    if (const TProperty *row = NodeProperty(Node)) {
        // The option lasts as long as the children are still to be filled in; it goes once
        // FillChildrenOnExpand has taken the callback.
        if (row->OnFillChildren)
            options |= tdoForceExpand;
        if (row->NoCollapse())
            options |= tdoNoCollapse;
        if (!IsColouredLabel(row))
            options |= tdoShortBackground;
        if (row->NoGridLines)
            options |= tdoNoGridLines;
    }
    return options;
}

bool TPropertyTree::IsNodeEnabled(TTreeNode *Node, bool)
{
    const TProperty *row = NodeProperty(Node);
    // A node without a row counts as enabled.
    return !(row && row->IsDisabled());
}

void TPropertyTree::DoBeforeDrawNodeText(TTreeNode *Node, TCanvas *Canvas, QRect &TextRect)
{
    TCustomPropTreeView::DoBeforeDrawNodeText(Node, Canvas, TextRect);
    const TProperty *row = NodeProperty(Node);
    // The caption stops one pixel before the splitter, at 119 for a splitter at 120. Labels are
    // exempt and may run on across the value column.
    if (row && !IsLabel(row) && TextRect.right() >= GetSplitterPos())
        TextRect.setRight(GetSplitterPos() - 1);
}

void TPropertyTree::DrawParam(TTreeNode *Node, TCanvas &Canvas, const QRect &Rect, TCustomDrawState State)
{
    TProperty *row = NodeProperty(Node);
    if (!row)
        return;
    // Restores the canvas on every way out, including the early return for a row whose value is
    // not drawn.
    CanvasStateSaver saver(Canvas);
    // Leaves out the leftmost column, where the silver separator goes, and the bottom line of the
    // cell.
    QRect work = Rect.adjusted(1, 0, 0, -1);
    if (!IsLabel(row)) {
        const TColor fill = row->Color() == Colors::clDefault
                                ? Colors::clBtnFace
                                : BlendColors(Colors::clBtnFace, row->Color(), 1, 1);
        Canvas.Painter().fillRect(work, ColorToQColor(fill));
        const QColor silver = ColorToQColor(Colors::clSilver);
        Canvas.Painter().fillRect(QRect(Rect.left(), Rect.top(), 1, Rect.height()), silver);
        if (ShowExtraArea())
            Canvas.Painter().fillRect(QRect(Rect.right(), Rect.top(), 1, Rect.height()), silver);
    }
    work.adjust(2, 0, -2, 0);
    const bool enabled = IsNodeEnabled(Node, false);
    // Blue marks a value that can be edited, black a read-only one and silver a disabled row.
    Canvas.FontColor = !enabled ? Colors::clSilver : row->IsReadOnly() ? Colors::clBlack : Colors::clBlue;
    const QRect nodeRow = NodeDisplayRect(Node, false);
    const bool mouseOnRow = hotY >= nodeRow.top() && hotY < nodeRow.top() + nodeRow.height();
    // NoMouseX tells the row that the mouse is elsewhere, so nothing in it is drawn as hovered.
    const int rowMouseX = mouseOnRow ? mouseX : NoMouseX;
    const TProperty *pressed = leftDown ? PressedProperty() : nullptr;
    const int pressedIndex = pressed == row ? pressedAction : -1;
    // While the button is held on one row, the actions of the other rows do not react to the
    // mouse.
    const bool active = !pressed || pressed == row;
    row->DrawActions(Canvas, work, rowMouseX, pressedIndex, active, this);
    // The editor takes the place of the value on a selected, editable row, so only the actions
    // drawn above are needed there, unless the row asks to be drawn always.
    if ((State & cdsSelected) && !row->IsAlwaysDrawn() && enabled && !row->IsReadOnly())
        return;
    // NoMouseX is a marker, not a position, so it must not go through the coordinate conversion.
    int valueMouseX = rowMouseX == NoMouseX ? NoMouseX : ValueX(rowMouseX);
    // The pressed row is drawn as held down, and the others lose their hover until the release.
    if (pressed) {
        if (pressed == row)
            State |= cdsChecked;
        else
            valueMouseX = NoMouseX;
    }
    row->DrawValue(Canvas, work, State, downX, valueMouseX);
}

// Editors

void TPropertyTree::ShowNodeEditor(TTreeNode *Node, QWidget *Parent, const QRect &Rect)
{
    TProperty *row = NodeProperty(Node);
    if (!row)
        return;
    if (row->IsReadOnly()) {
        row->HideEditor();
        return;
    }
    // No paint event is running here, so a one-pixel image supplies the painter needed to measure
    // the actions. The tree's font is set on it because the widths depend on the font.
    QImage scratch(1, 1, QImage::Format_RGB32);
    QPainter painter(&scratch);
    TCanvas canvas(painter);
    canvas.Font = font();
    QRect place = Rect;
    // Keeps the editor off the actions: with a right edge of 199 and actions 20 wide, it ends at
    // 179.
    place.setRight(place.right() - row->GetActionsWidth(canvas));
    row->ShowEditor(Parent, place);
}

void TPropertyTree::HideNodeEditor(TTreeNode *Node)
{
    if (TProperty *row = NodeProperty(Node))
        row->HideEditor();
}

void TPropertyTree::NodeDeleting(TTreeNode *Node)
{
    TCustomPropTreeView::NodeDeleting(Node);
    // The link is cleared only if it still points to this node, so a row that has already been
    // given a new node keeps it.
    if (TProperty *row = NodeProperty(Node); row && row->Node == Node)
        row->Node = nullptr;
}
