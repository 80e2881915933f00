/*
 * Plays mouse and key events on a tree's viewport and checks where a dragged node would land, how
 * that place is marked and what is reported on release. A drag goes through a press on a caption,
 * a move past the threshold, further moves that update InsertNode, InsertPosition and the insert
 * window, and then a release or Escape. The drag state lives in the TDragManager singleton, so it
 * outlasts a single test unless it is cancelled. A completed drop shows up twice, in the DropNode
 * override and in the OnDragDrop handler, and the tests compare both records.
 */
#include "library/trees/dragdrop/DragDestWindow.h"
#include "library/trees/tests/TreeTestSupport.h"
#include "library/trees/tests/view/TreeInput.h"
#include "library/trees/view/ExTreeView.h"

#include <gtest/gtest.h>

namespace {

// Records the drops that reach the tree's hook.
class DropRecordingTree : public TExTreeView
{
public:
    using TExTreeView::TExTreeView;
    // Records the target and does not call the base method, so the node pointers and rows used by
    // the checks stay as SetUp made them.
    void DropNode(int, int, TTreeNode *Node, int Position) override { drops.push_back({Node, Position}); }
    std::vector<std::pair<TTreeNode *, int>> drops;
};

// A form with a tree of A (A1, A2), B and C, its nodes draggable.
class TreeDragDrop : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UseFixedPalette();
        form.resize(320, 320);
        // The form owns the tree as its Qt parent, so the raw pointer needs no delete.
        tree = new DropRecordingTree(&form);
        tree->setFont(PlainTestFont());
        tree->setGeometry(10, 10, 300, 300);
        tree->DragMode = dmAutomatic;
        a = tree->Items()->Add(nullptr, "A");
        a1 = tree->Items()->AddChild(a, "A1");
        a2 = tree->Items()->AddChild(a, "A2");
        b = tree->Items()->Add(nullptr, "B");
        c = tree->Items()->Add(nullptr, "C");
        // A must be open, because the tests aim at the rows of A1 and A2.
        a->Expand(false);
        tree->OnDragDrop = [this](TCustomExTreeView *, QWidget *source, int, int) { dropEvents.push_back(source); };
        form.show();
    }
    // The manager is shared by the whole process. Several tests end in the middle of a drag, and
    // without this the next test would start with that drag still active.
    void TearDown() override { TDragManager::Instance().CancelDrag(); }

    QWidget *Viewport() const { return tree->viewport(); }
    QRect Row(TTreeNode *node) const { return tree->NodeDisplayRect(node, false); }
    // Three pixels into the caption and two below its top, which the tree takes as the gap before
    // the node (position 0).
    QPoint Upper(TTreeNode *node) const { return tree->NodeLayout(node).Text.topLeft() + QPoint(3, 2); }
    QPoint Lower(TTreeNode *node) const
    {
        // One pixel above the row's last line, which the tree takes as the gap after the node
        // (position 1).
        return QPoint(tree->NodeLayout(node).Text.left() + 3, Row(node).bottom() - 1);
    }
    // Presses on the node's caption and moves far enough to start the drag.
    void StartDrag(TTreeNode *node)
    {
        Press(Viewport(), Upper(node));
        // The move is purely horizontal, so it passes the drag threshold while staying at the
        // height of the node's own row.
        DragTo(Viewport(), Upper(node) + QPoint(20, 0));
        ASSERT_TRUE(TDragManager::Instance().Dragging());
    }
    // The insert line's top in the tree's client coordinates.
    int LineY() const
    {
        // The insert window is 14 pixels high and the line is measured at its middle, hence the 7.
        // Going through global coordinates makes the result comparable with Row() whatever the
        // window's parent is.
        return Viewport()->mapFromGlobal(tree->InsertWindow()->mapToGlobal(QPoint(0, 0))).y() + 7;
    }

    QWidget form;
    DropRecordingTree *tree = nullptr;
    TTreeNode *a = nullptr, *a1 = nullptr, *a2 = nullptr, *b = nullptr, *c = nullptr;
    std::vector<QWidget *> dropEvents;
};

TEST_F(TreeDragDrop, LineSitsAtTheTopOrBelowTheVisibleSubtree)
{
    StartDrag(c);
    DragTo(Viewport(), Lower(a));
    ASSERT_NE(tree->InsertWindow(), nullptr);
    EXPECT_EQ(tree->InsertNode, a);
    EXPECT_EQ(tree->InsertPosition, 1);
    // The gap after A is under A2, its last visible descendant... which is where B begins.
    EXPECT_EQ(LineY(), Row(b).top());
    EXPECT_EQ(tree->InsertWindow()->height(), 14);
    EXPECT_EQ(tree->InsertWindow()->width(), Viewport()->width());

    // This is the same gap reached from its other side: below A2 the line has the same height as
    // below the whole of A.
    DragTo(Viewport(), Lower(a2));
    EXPECT_EQ(LineY(), Row(a2).bottom() + 1);
    DragTo(Viewport(), Upper(b));
    EXPECT_EQ(tree->InsertPosition, 0);
    EXPECT_EQ(LineY(), Row(b).top());
    EXPECT_EQ(TDragManager::Instance().CurrentCursor(), crDrag);
    // The bar from one indent in, and the end mark at the right edge.
    const QImage line = tree->InsertWindow()->grab().toImage();
    const int x0 = tree->Indent();
    EXPECT_EQ(line.pixelColor(x0 + 5, 5), QColor(Qt::black));
    EXPECT_EQ(line.pixelColor(line.width() - 2, 2), QColor(Qt::black));
    EXPECT_EQ(line.pixelColor(x0 - 5, 5), QColor(Qt::black));

    // The last node's lower half: the bottom of its own row.
    DragTo(Viewport(), Lower(c));
    EXPECT_EQ(LineY(), Row(c).bottom() + 1);
    // Over the dragged node itself the cursor is the plain arrow, while over B it was crDrag.
    EXPECT_EQ(TDragManager::Instance().CurrentCursor(), crArrow);
}

TEST_F(TreeDragDrop, SameGapIsNotRepainted)
{
    StartDrag(c);
    DragTo(Viewport(), Lower(a1));
    ASSERT_NE(tree->InsertWindow(), nullptr);
    // Lets the first paint happen, so that the count taken next is a settled baseline.
    QApplication::processEvents();
    const int paints = tree->InsertWindow()->PaintCount;
    const int y = LineY();
    // The lower half of A1 and the upper half of A2 name one gap. InsertNode changes from A1 to
    // A2, but the line stays at the same y and must not be painted again.
    DragTo(Viewport(), Upper(a2));
    QApplication::processEvents();
    EXPECT_EQ(tree->InsertNode, a2);
    EXPECT_EQ(LineY(), y);
    EXPECT_EQ(tree->InsertWindow()->PaintCount, paints);
    // Below A2 is a different gap, so here the window does have to repaint. This also proves that
    // the counter is live.
    DragTo(Viewport(), Lower(a2));
    QApplication::processEvents();
    EXPECT_GT(tree->InsertWindow()->PaintCount, paints);
}

TEST_F(TreeDragDrop, SameLevelRefusesAnotherParent)
{
    tree->DragSameLevel = true;
    StartDrag(b);
    // B and C are both top-level nodes, so this target is allowed. A1 below has A as its parent
    // and is refused.
    DragTo(Viewport(), Upper(c));
    EXPECT_NE(tree->InsertWindow(), nullptr);
    DragTo(Viewport(), Upper(a1));
    EXPECT_EQ(tree->InsertNode, nullptr);
    EXPECT_EQ(tree->InsertWindow(), nullptr);
    EXPECT_EQ(TDragManager::Instance().CurrentCursor(), crNoDrop);
    // Releasing over a refused target still ends the drag, but neither the hook nor the event may
    // hear of it.
    Release(Viewport(), Upper(a1));
    EXPECT_TRUE(tree->drops.empty());
    EXPECT_TRUE(dropEvents.empty());
    EXPECT_FALSE(TDragManager::Instance().Dragging());
}

TEST_F(TreeDragDrop, EmptyAreaAcceptsAndDropsTheNodeAfterItself)
{
    StartDrag(b);
    // Forty pixels below the last row, where there is no node to point at. The tree then falls
    // back to the dragged node itself.
    const QPoint empty(40, Row(c).bottom() + 40);
    DragTo(Viewport(), empty);
    EXPECT_EQ(tree->InsertNode, b);
    EXPECT_EQ(TDragManager::Instance().CurrentCursor(), crArrow);
    Release(Viewport(), empty);
    ASSERT_EQ(tree->drops.size(), 1u);
    // Position 1 relative to B itself: the drop is reported although it names the node's own
    // place.
    EXPECT_EQ(tree->drops[0], std::make_pair(b, 1));
    EXPECT_EQ(dropEvents, std::vector<QWidget *>{tree});
    EXPECT_EQ(tree->InsertWindow(), nullptr);
}

TEST_F(TreeDragDrop, EscapeCancelsWithoutDropping)
{
    StartDrag(c);
    DragTo(Viewport(), Upper(b));
    PressKey(Viewport(), Qt::Key_Escape);
    EXPECT_FALSE(TDragManager::Instance().Dragging());
    EXPECT_EQ(tree->InsertWindow(), nullptr);
    // The button is still down after Escape, so its later release must not count as a drop.
    Release(Viewport(), Upper(b));
    EXPECT_TRUE(tree->drops.empty());
    EXPECT_TRUE(dropEvents.empty());
}

TEST_F(TreeDragDrop, WithoutInsertLineTheNodeUnderTheMouseIsSelected)
{
    tree->DragInsertLine = false;
    StartDrag(c);
    DragTo(Viewport(), Upper(a1));
    EXPECT_EQ(tree->InsertWindow(), nullptr);
    // With the insert line turned off, no line window exists anywhere under the form, not even a
    // hidden one.
    EXPECT_EQ(form.findChild<TDragDestWindow *>(), nullptr);
    EXPECT_EQ(tree->Selected(), a1);
    Release(Viewport(), Upper(a1));
    ASSERT_EQ(tree->drops.size(), 1u);
    EXPECT_EQ(tree->drops[0], std::make_pair(a1, 0));
}

TEST_F(TreeDragDrop, DragStartsOnlyPastTheThresholdAndFromTheCaption)
{
    Press(Viewport(), Upper(b));
    // One pixel is too little to start a drag. The press stays pending until the release clears
    // it.
    DragTo(Viewport(), Upper(b) + QPoint(1, 0));
    EXPECT_FALSE(TDragManager::Instance().Dragging());
    Release(Viewport(), Upper(b) + QPoint(1, 0));
    EXPECT_FALSE(TDragManager::Instance().Pending());
    // Left of the caption (the indent of a child) no drag begins.
    Press(Viewport(), QPoint(2, Row(a1).center().y()));
    // The press at x = 2 falls in the indent of A1, so it does not even arm a pending drag.
    EXPECT_FALSE(TDragManager::Instance().Pending());
    Release(Viewport(), QPoint(2, Row(a1).center().y()));
}

TEST_F(TreeDragDrop, DeletedInsertNodeTakesTheLineAway)
{
    StartDrag(c);
    DragTo(Viewport(), Upper(b));
    ASSERT_NE(tree->InsertWindow(), nullptr);
    // The target is deleted in mid-drag. InsertNode has to be cleared with it, or it would point
    // at a freed node.
    b->Delete();
    EXPECT_EQ(tree->InsertNode, nullptr);
    EXPECT_EQ(tree->InsertWindow(), nullptr);
}

} // namespace
