// Dragging nodes of the extended tree: the start of the drag, the drop target and position
// under the mouse, and the insert line that shows it.
#include "library/trees/dragdrop/DragDestWindow.h"
#include "library/trees/view/ExTreeView.h"

#include <QAbstractScrollArea>
#include <QMouseEvent>

namespace {

// The tree's drag object: its cursor tells whether and where the node would drop.
class TCustomExTreeViewDragObject : public TDragObject
{
public:
    explicit TCustomExTreeViewDragObject(TCustomExTreeView *tree) : TDragObject(tree), tree(tree) {}

    // Ignores its arguments and reads the target that DragOver left in InsertNode, so the cursor
    // follows the last accepted or refused position.
    TCursor GetDragCursor(bool, QPoint) override
    {
        if (!tree || !tree->InsertNode)
            return crNoDrop;
        if (tree->InsertNode == tree->DraggedNode())
            return crArrow;
        return tree->DragCursor;
    }

private:
    QPointer<TCustomExTreeView> tree;
};

// The walk starts at the parent, so a node that is itself collapsed still counts as visible.
bool HasCollapsedAncestor(const TCustomExTreeView &tree, const TTreeNode *node)
{
    for (const TTreeNode *ancestor = node->Parent(); ancestor; ancestor = ancestor->Parent())
        if (!tree.IsNodeExpanded(ancestor))
            return true;
    return false;
}

} // namespace

// Lets every node be dragged; BeginNodeDrag asks only after mode, button and mouse position have
// passed.
bool TCustomExTreeView::CanDragNode(TTreeNode *)
{
    return true;
}

void TCustomExTreeView::DropNode(int, int, TTreeNode *, int)
{
}

void TCustomExTreeView::BeginNodeDrag(QMouseEvent *event, TTreeNode *node)
{
    if (DragMode != dmAutomatic || event->button() != Qt::LeftButton || !node)
        return;
    // A drag starts only at the image or to the right of its left edge, or at the text when the
    // row has no image. A press further left starts none.
    const RowLayout layout = NodeLayout(node);
    const int dragLeft = layout.Image.isEmpty() ? layout.Text.left() : layout.Image.left();
    if (event->position().toPoint().x() < dragLeft || !CanDragNode(node))
        return;
    // Stored before the drag begins, because GetDropTarget applies its rules only while DragNode
    // is set.
    DragNode = node;
    TDragManager::Instance().BeginDrag(this, this, event->globalPosition().toPoint());
}

std::unique_ptr<TDragObject> TCustomExTreeView::DragSourceStart()
{
    return std::make_unique<TCustomExTreeViewDragObject>(this);
}

void TCustomExTreeView::DragSourceEnd(bool)
{
    ShowInsertLine(nullptr, 0);
}

void TCustomExTreeView::GetDropTarget(int, int, TTreeNode *&Node, int &Position)
{
    if (!DragNode)
        return;
    if (!Node) {
        // The empty area below the nodes takes the drop, as a drop of the node after itself.
        Node = DragNode;
        Position = 1;
        return;
    }
    // With DragSameLevel only nodes that share the dragged node's parent are targets; another node
    // becomes null, which makes DragOver start from a refusal.
    if (DragSameLevel && Node->Parent() != DragNode->Parent()) {
        Node = nullptr;
        Position = 1;
    }
}

void TCustomExTreeView::FindDropTarget(QPoint Point, TTreeNode *&Node, int &Position)
{
    Node = GetNodeAt(Point);
    Position = 0;
    if (Node) {
        const QRect row = RowRect(Node);
        // Compares with the middle of the row, where 2.0 keeps the half pixel: a row from 40 to 59
        // has its middle at 50, so y = 51 gives 1 (after) and y = 50 gives 0 (before).
        Position = (row.top() + row.bottom() + 1) / 2.0 < Point.y() ? 1 : 0;
    }
    GetDropTarget(Point.x(), Point.y(), Node, Position);
}

bool TCustomExTreeView::DragOver(QWidget *Source, int X, int Y, TDragState State)
{
    TTreeNode *node = nullptr;
    int position = 0;
    FindDropTarget({X, Y}, node, position);
    bool accept = node != nullptr;
    // Both branches store the target in InsertNode and InsertPosition; only ShowInsertLine also
    // places the line.
    if (DragInsertLine) {
        ShowInsertLine(node, position);
    } else {
        InsertNode = node;
        InsertPosition = position;
    }
    // The handler finds accept preset to whether there is a target node and may change it; its
    // answer decides what follows.
    if (OnDragOver)
        OnDragOver(this, Source, X, Y, State, accept);
    if (accept)
        window()->raise();
    else
        InsertNode = nullptr;
    // Without an insert line the selection marks the target, and a refusal passes null.
    if (!DragInsertLine)
        SetSelected(InsertNode);
    return accept;
}

void TCustomExTreeView::DragDrop(QWidget *Source, int X, int Y)
{
    // The target is worked out again from the drop point, not taken from InsertNode. DropNode
    // needs a node, while OnDragDrop is called even without one.
    TTreeNode *node = nullptr;
    int position = 0;
    FindDropTarget({X, Y}, node, position);
    if (node)
        DropNode(X, Y, node, position);
    if (OnDragDrop)
        OnDragDrop(this, Source, X, Y);
}

bool TCustomExTreeView::DragTargetOver(TDragObject &Source, QPoint GlobalPoint, TDragState State)
{
    // Leaving is handled before DragOver, so OnDragOver is not called for this state.
    if (State == dsDragLeave) {
        ShowInsertLine(nullptr, 0);
        return false;
    }
    const QPoint point = viewport()->mapFromGlobal(GlobalPoint);
    return DragOver(Source.Control(), point.x(), point.y(), State);
}

void TCustomExTreeView::DragTargetDrop(TDragObject &Source, QPoint GlobalPoint)
{
    const QPoint point = viewport()->mapFromGlobal(GlobalPoint);
    DragDrop(Source.Control(), point.x(), point.y());
}

// A drop after a node belongs below its whole visible subtree. That is the top of the next
// sibling's row or, without one, the bottom of the last row reached through expanded last
// children: for A, its expanded last child B and B's last leaf C, the bottom of C.
int TCustomExTreeView::GetInsertLineBottom(TTreeNode *Node) const
{
    if (TTreeNode *next = Node->GetNextSibling())
        return RowRect(next).top();
    TTreeNode *last = Node;
    while (last->Count() > 0 && IsNodeExpanded(last))
        last = last->GetLastChild();
    return RowRect(last).bottom() + 1;
}

void TCustomExTreeView::ShowInsertLine(TTreeNode *Node, int Position)
{
    if (Node && HasCollapsedAncestor(*this, Node))
        Node = nullptr;
    if (Node == InsertNode && Position == InsertPosition)
        return;
    // After a node and before its next sibling are one gap: going from after A to before B, with B
    // following A, makes this true. It must be worked out before InsertNode is overwritten, since
    // it compares the old node with the new one.
    const bool sameGap = Node && InsertNode &&
                         ((Position == 0 && InsertNode->GetNextSibling() == Node) ||
                          (Position != 0 && Node->GetNextSibling() == InsertNode));
    InsertNode = Node;
    InsertPosition = Position;
    if (!Node) {
        delete insertWindow;
        return;
    }
    if (!insertWindow)
        insertWindow = new TDragDestWindow(this);
    // When the tree lies in the viewport of an outer scroll area, found as the parent's parent,
    // the line takes the width of that viewport instead of the tree's own.
    const auto *scrollParent = qobject_cast<const QAbstractScrollArea *>(parentWidget() ? parentWidget()->parentWidget() : nullptr);
    const int width = scrollParent ? scrollParent->viewport()->width() : viewport()->width();
    const QRect row = RowRect(Node);
    const int y = Position == 0 ? row.top() : GetInsertLineBottom(Node);
    const QPoint origin = viewport()->mapToGlobal(QPoint(0, 0));
    // Moving up by 7, half the window's height of 14, centres the line on the gap: a gap at y = 60
    // is covered from 53 to 66.
    const QPoint global(origin.x() + row.left(), origin.y() + y - 7);
    insertWindow->setGeometry(QRect(window()->mapFromGlobal(global), QSize(width, 14)));
    insertWindow->show();
    insertWindow->raise();
    // repaint draws at once without waiting for the event loop; within the same gap this forced
    // drawing is left out.
    if (!sameGap)
        insertWindow->repaint();
}
