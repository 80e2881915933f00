/*
 * Sends mouse and key events to a tree view and checks what they do: expanding, selecting, growing
 * the view and dragging a row's height. With the fixed test font a row is 16 pixels high, which
 * the literal coordinates below rely on. RecordingTreeView notes expansion requests, while
 * RowHeightDrag answers the view's measuring event from a map that its resize event fills. A drag
 * is a press, moves and a release, in that order, and the new height is reported at the release.
 */
#include "library/trees/tests/TreeTestSupport.h"
#include "library/trees/tests/view/TreeInput.h"
#include "library/trees/view/ExTreeView.h"

#include <QScrollBar>
#include <gtest/gtest.h>
#include <map>

namespace {

// Records the expansions asked for nodes whose children are made on demand.
class RecordingTreeView : public TExTreeView
{
public:
    using TExTreeView::TExTreeView;
    // The inherited method is not called, so an expansion request is only recorded and makes no
    // children.
    void DoNodeExpanding(TTreeNode *Node) override { expanding.push_back(Node); }
    std::vector<TTreeNode *> expanding;
};

class ExTreeViewBehaviour : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UseFixedPalette();
        view.setFont(PlainTestFont());
        view.resize(300, 300);
        view.show();
    }

    QWidget *Viewport() { return view.viewport(); }
    QPoint TextPoint(TTreeNode *node) { return view.NodeLayout(node).Text.topLeft() + QPoint(3, 5); }

    RecordingTreeView view;
};

// Plays the owner of the row heights. The view asks for a factor through OnMeasureNode and reports
// a new one through OnNodeResize; storing it in factors is what makes the next measurement return
// it. minFactor is read at each call, so a test may change it after SetUp.
class RowHeightDrag : public ExTreeViewBehaviour
{
protected:
    void SetUp() override
    {
        ExTreeViewBehaviour::SetUp();
        node = view.Items()->Add(nullptr, "resizable");
        view.Items()->Add(nullptr, "next");
        view.OnMeasureNode = [this](TCustomExTreeView *, TTreeNode *Node, int &, int &HeightFactor,
                                    int &MinHeightFactor, int &MaxHeightFactor, bool &Resizable) {
            Resizable = Node == node;
            HeightFactor = factors.count(Node) ? factors[Node] : 1;
            MinHeightFactor = minFactor;
            MaxHeightFactor = 20;
        };
        view.OnNodeResize = [this](TCustomExTreeView *, TTreeNode *Node, int HeightFactor) {
            resizes.push_back(HeightFactor);
            factors[Node] = HeightFactor;
        };
    }

    TTreeNode *node = nullptr;
    int minFactor = 1;
    std::map<TTreeNode *, int> factors;
    std::vector<int> resizes;
};

TEST_F(RowHeightDrag, TheBottomOfAResizableRowShowsTheResizeCursor)
{
    // The first row covers y 0 to 15: 12 is close enough to its lower edge to be grabbed, 4 is
    // not. y 28 is the same spot in the second row.
    Hover(Viewport(), QPoint(40, 12));
    EXPECT_EQ(Viewport()->cursor().shape(), Qt::SizeVerCursor);
    Hover(Viewport(), QPoint(40, 4));
    EXPECT_EQ(Viewport()->cursor().shape(), Qt::ArrowCursor);
    Hover(Viewport(), QPoint(40, 28)) /* the next row is not resizable */;
    EXPECT_EQ(Viewport()->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(RowHeightDrag, ThreeItemHeightsDownGiveFactorFourAtRelease)
{
    Press(Viewport(), QPoint(40, 12));
    DragTo(Viewport(), QPoint(40, 12 + 16));
    DragTo(Viewport(), QPoint(40, 12 + 48));
    EXPECT_TRUE(resizes.empty()) << "nothing changes before the release";
    Release(Viewport(), QPoint(40, 12 + 48));
    // 48 pixels are three rows of 16, added to the starting factor 1; the row is then 4 * 16 = 64
    // high.
    EXPECT_EQ(resizes, std::vector<int>({4}));
    EXPECT_EQ(node->HeightFactor(), 4);
    EXPECT_EQ(view.NodeDisplayRect(node, false).height(), 64);
}

TEST_F(RowHeightDrag, StopsAtTheMinimumFactor)
{
    minFactor = 3;
    Press(Viewport(), QPoint(40, 12));
    // Eight pixels are half a row, which falls short of factor 3, so the minimum is what gets
    // reported.
    DragTo(Viewport(), QPoint(40, 20));
    Release(Viewport(), QPoint(40, 20));
    EXPECT_EQ(resizes, std::vector<int>({3}));
}

TEST_F(RowHeightDrag, AClickWithoutMovingChangesNothing)
{
    Press(Viewport(), QPoint(40, 12));
    Release(Viewport(), QPoint(40, 12));
    EXPECT_TRUE(resizes.empty());
}

TEST_F(ExTreeViewBehaviour, DoubleClickOnACaption)
{
    // The second case is the odd one: the option is on but there is nothing to expand, and the
    // event still does not fire.
    const struct
    {
        bool expandByDblClick;
        bool children;
        bool toggles;
        bool eventFires;
    } cases[] = {
        {true, true, true, false},
        {true, false, false, false},
        {false, true, false, true},
        {false, false, false, true},
    };
    for (const auto &c : cases) {
        view.Items()->Clear();
        TTreeNode *node = view.Items()->Add(nullptr, "node with a caption");
        if (c.children)
            view.Items()->AddChild(node, "child");
        view.ExpandByDblClick = c.expandByDblClick;
        int events = 0;
        view.OnDblClick = [&](TCustomExTreeView *) { ++events; };
        DoubleClick(Viewport(), TextPoint(node));
        EXPECT_EQ(node->Expanded(), c.toggles) << c.expandByDblClick << c.children;
        EXPECT_EQ(events, c.eventFires ? 1 : 0) << c.expandByDblClick << c.children;
    }
}

TEST_F(ExTreeViewBehaviour, AutoSizeGrowsByTheRowsAnExpansionShows)
{
    TTreeNode *parent = view.Items()->Add(nullptr, "parent");
    for (int i = 0; i < 3; ++i)
        view.Items()->AddChild(parent, QStringLiteral("child %1").arg(i));
    view.AutoSize = true;
    // Applies the size once by hand; from here on Expand and Collapse adjust it, by 3 * 16 = 48.
    view.UpdateAutoSize();
    const int before = view.height();
    EXPECT_EQ(before, 16);
    parent->Expand(false);
    EXPECT_EQ(view.height() - before, 48);
    parent->Collapse(false);
    EXPECT_EQ(view.height(), before);
}

TEST_F(ExTreeViewBehaviour, LeftOnAnExpandedChildSelectsItsParent)
{
    TTreeNode *parent = view.Items()->Add(nullptr, "parent");
    TTreeNode *child = view.Items()->AddChild(parent, "child");
    parent->Expand(false);
    child->Expand(false);
    view.SetSelected(child);
    PressKey(&view, Qt::Key_Left);
    EXPECT_EQ(view.Selected(), parent);
}

TEST_F(ExTreeViewBehaviour, ForcedExpansionByKeyAndByTheDrawnButton)
{
    // Makes a childless node count as expandable, so it gets a button and the Right key asks for
    // its children.
    view.OnGetNodeDrawOptions = [](TCustomExTreeView *, TTreeNode *, TTreeDrawOptions &options) {
        options |= tdoForceExpand;
    };
    TTreeNode *parent = view.Items()->Add(nullptr, "parent");
    TTreeNode *lazy = view.Items()->AddChild(parent, "lazy");
    parent->Expand(false);
    view.SetSelected(lazy);
    PressKey(&view, Qt::Key_Right);
    ASSERT_EQ(view.expanding.size(), 1u);

    const struct
    {
        const char *name;
        bool showRoot;
        int scroll;
    } cases[] = {{"root shown", true, 0}, {"root hidden", false, 0}, {"scrolled", true, 30}};
    for (const auto &c : cases) {
        view.expanding.clear();
        view.SetShowRoot(c.showRoot);
        // The long caption makes the content wider than the view; without it and the refreshed
        // geometry the scroll bar would cap the value and 30 could not be reached.
        lazy->SetText(QString(200, QLatin1Char('w')));
        view.updateGeometries();
        view.horizontalScrollBar()->setValue(c.scroll);
        ASSERT_EQ(view.HorizontalPosition(), c.scroll) << c.name;
        // Where the button is drawn: level 1's box centre.
        const int levelX = (1 + (c.showRoot ? 1 : 0)) * view.Indent();
        // With the root shown levelX is 2 * Indent, which puts the box centre at Indent + 11; with
        // it hidden, at 11. Scrolling by 30 moves it 30 to the left.
        const QPoint button(levelX - view.Indent() + 11 - c.scroll, view.NodeDisplayRect(lazy, false).top() + 7);
        Press(Viewport(), button);
        Release(Viewport(), button);
        EXPECT_EQ(view.expanding.size(), 1u) << c.name;
        Press(Viewport(), button + QPoint(40, 0));
        Release(Viewport(), button + QPoint(40, 0));
        EXPECT_EQ(view.expanding.size(), 1u) << c.name << ": a click beside the button";
    }
}

TEST_F(ExTreeViewBehaviour, AClickOnTheButtonTogglesANodeWithChildren)
{
    TTreeNode *parent = view.Items()->Add(nullptr, "parent");
    view.Items()->AddChild(parent, "child");
    Press(Viewport(), QPoint(11, 7));
    Release(Viewport(), QPoint(11, 7));
    EXPECT_TRUE(parent->Expanded());
    Press(Viewport(), QPoint(11, 7));
    Release(Viewport(), QPoint(11, 7));
    EXPECT_FALSE(parent->Expanded());
}

TEST_F(ExTreeViewBehaviour, DeletingTheResizedNodeEndsTheDrag)
{
    TTreeNode *node = view.Items()->Add(nullptr, "node");
    view.OnMeasureNode = [](TCustomExTreeView *, TTreeNode *, int &, int &, int &, int &MaxHeightFactor,
                            bool &Resizable) {
        Resizable = true;
        MaxHeightFactor = 5;
    };
    Press(Viewport(), QPoint(40, 12));
    // Deletes the node in mid-drag. The move and release that follow must find the drag ended, or
    // they would work on a node that is gone.
    node->Delete();
    DragTo(Viewport(), QPoint(40, 60));
    Release(Viewport(), QPoint(40, 60));
    EXPECT_EQ(view.Items()->Count(), 0);
}

} // namespace
