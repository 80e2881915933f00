/*
 * Checks how a two-column property tree divides its width and where it puts the selected row's
 * editor. The first tests use TColumnWidths alone with a given client width; the rest use a tree
 * in a host window that notes editor requests instead of creating editors. Without the extra area
 * the parameter column gets what the caption column leaves; with it, the parameter width is kept
 * and the content may be wider than the view. The boundary between the columns moves with
 * horizontal scrolling.
 */
#include "library/trees/tests/TreeTestSupport.h"
#include "library/trees/tests/view/TreeInput.h"
#include "library/trees/view/PropTreeView.h"

#include <QScrollBar>
#include <gtest/gtest.h>

namespace {

TEST(ColumnWidths, SourceWidthWithinAClientOf300)
{
    // Both columns start with a minimum of 100, so in 300 the caption column stays between 100 and
    // 200: 280 becomes 200 and 50 becomes 100.
    const struct
    {
        int value;
        int expected;
    } cases[] = {{280, 200}, {50, 100}, {150, 150}, {200, 200}};
    for (const auto &c : cases) {
        TColumnWidths columns;
        columns.SetSourceWidth(c.value, 300);
        EXPECT_EQ(columns.SourceWidth(), c.expected) << c.value;
        EXPECT_EQ(columns.ParamWidth(300), 300 - c.expected) << c.value;
    }
}

TEST(ColumnWidths, NarrowingPushesTheCaptionColumnDownToItsMinimum)
{
    const struct
    {
        int client;
        int source;
    } cases[] = {{400, 250}, {300, 200}, {220, 120}, {150, 100}, {80, 100}};
    for (const auto &c : cases) {
        TColumnWidths columns;
        // Feeding the current parameter width back applies the limits for this client. The results
        // follow max(100, min(250, client - 100)): 220 gives 120, and at 80 the caption minimum
        // wins.
        columns.SetParamWidth(columns.ParamWidth(c.client), c.client);
        EXPECT_EQ(columns.SourceWidth(), c.source) << c.client;
    }
}

TEST(ColumnWidths, TheExtraAreaKeepsTheParameterWidth)
{
    TColumnWidths columns;
    columns.SetShowExtraArea(true);
    columns.SetParamWidth(120, 300);
    for (int client : {600, 300, 150}) {
        columns.SetParamWidth(columns.ParamWidth(client), client);
        EXPECT_EQ(columns.ParamWidth(client), 120) << client;
        EXPECT_EQ(columns.TreeWidth(client), columns.SourceWidth() + 120) << client;
    }
    columns.SetParamWidth(20, 300);
    EXPECT_EQ(columns.ParamWidth(300), 100) << "not below MinParamWidth";
}

TEST(ColumnWidths, NegativeMinimumsCountAsZero)
{
    TColumnWidths columns;
    columns.SetMinSourceWidth(-5, 300);
    EXPECT_EQ(columns.MinSourceWidth(), 0);
    // 10 would be raised to the starting minimum of 100 if the limit had not dropped to 0.
    columns.SetSourceWidth(10, 300);
    EXPECT_EQ(columns.SourceWidth(), 10);
}

// Records what the tree asks of the selected node's editor.
class RecordingPropTree : public TPropTreeView
{
public:
    using TPropTreeView::TPropTreeView;
    // Each call clears the other's record, so shown and hidden tell which request came last.
    void ShowNodeEditor(TTreeNode *Node, QWidget *, const QRect &Rect) override
    {
        shown = Node;
        shownRect = Rect;
        hidden = nullptr;
    }
    void HideNodeEditor(TTreeNode *Node) override
    {
        hidden = Node;
        shown = nullptr;
    }
    TTreeNode *shown = nullptr;
    TTreeNode *hidden = nullptr;
    QRect shownRect;
};

class TwoColumns : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UseFixedPalette();
        host.resize(320, 220);
        tree = new RecordingPropTree(&host);
        tree->setFont(PlainTestFont());
        tree->setFrameShape(QFrame::NoFrame);
        tree->resize(300, 200);
        host.show();
        for (int i = 0; i < 40; ++i)
            tree->Items()->Add(nullptr, QStringLiteral("row %1").arg(i));
    }

    QWidget host;
    RecordingPropTree *tree = nullptr;
};

TEST_F(TwoColumns, TheWidgetKeepsItsColumnsInItsClientWidth)
{
    const int client = tree->viewport()->width();
    tree->SetSourceWidth(client);
    EXPECT_EQ(tree->SourceWidth(), client - 100);
    tree->resize(150, 200);
    EXPECT_EQ(tree->SourceWidth(), 100);
}

TEST_F(TwoColumns, TheEditorFollowsTheSelectedRow)
{
    TTreeNode *node = tree->Items()->TopItem(1);
    tree->SetSelected(node);
    ASSERT_EQ(tree->shown, node);
    // Row 1 starts at y 16; the editor starts one pixel higher and is 17 high, so it covers the
    // line above the row too.
    EXPECT_EQ(tree->shownRect, QRect(tree->GetSplitterPos(), 15, tree->ParamWidth(), 17));
    tree->verticalScrollBar()->setValue(20);
    EXPECT_EQ(tree->hidden, node) << "scrolled out of view";
    tree->verticalScrollBar()->setValue(0);
    EXPECT_EQ(tree->shown, node) << "scrolled back";
}

TEST_F(TwoColumns, ADisabledNodeShowsNoEditor)
{
    TTreeNode *disabled = tree->Items()->TopItem(2);
    tree->OnGetNodeStatus = [disabled](TCustomExTreeView *, TTreeNode *Node, bool, bool &Enabled, bool &) {
        Enabled = Node != disabled;
    };
    // Selects an enabled row first, so an editor is showing that must go. The hide request then
    // names the newly selected node, not row 0.
    tree->SetSelected(tree->Items()->TopItem(0));
    ASSERT_EQ(tree->shown, tree->Items()->TopItem(0));
    tree->SetSelected(disabled);
    EXPECT_EQ(tree->shown, nullptr);
    EXPECT_EQ(tree->hidden, disabled);
}

TEST_F(TwoColumns, ScrolledTheBoundaryIsGrabbedWhereItIsDrawn)
{
    tree->SetShowExtraArea(true);
    tree->SetParamWidth(300);
    tree->SetSourceWidth(250);
    // Refreshes the scroll range for content 250 + 300 wide, so that 100 is accepted.
    tree->updateGeometries();
    tree->horizontalScrollBar()->setValue(100);
    ASSERT_EQ(tree->HorizontalPosition(), 100);
    ASSERT_EQ(tree->GetSplitterPos(), 150);
    QWidget *viewport = tree->viewport();
    Hover(viewport, QPoint(151, 30));
    EXPECT_EQ(viewport->cursor().shape(), Qt::SplitHCursor);
    // The boundary is drawn at 250 - 100 = 150. Dragging from 151 to 171 adds 20 and gives 270,
    // now drawn at 170, so the later press at 270 grabs nothing.
    Press(viewport, QPoint(151, 30));
    DragTo(viewport, QPoint(171, 30));
    Release(viewport, QPoint(171, 30));
    EXPECT_EQ(tree->SourceWidth(), 270);
    Press(viewport, QPoint(270, 30));
    DragTo(viewport, QPoint(200, 30));
    Release(viewport, QPoint(200, 30));
    EXPECT_EQ(tree->SourceWidth(), 270) << "SourceWidth itself is no grab zone when scrolled";
}

TEST_F(TwoColumns, TheParameterColumnIsDrawnRightOfTheBoundary)
{
    // A local child of host: it is destroyed at the end of the test, before the fixture's host,
    // and so is not deleted twice.
    struct AreaRecorder : RecordingPropTree
    {
        using RecordingPropTree::RecordingPropTree;
        void DrawParam(TTreeNode *, TCanvas &, const QRect &Rect, TCustomDrawState) override { param = Rect; }
        void DrawExtraArea(TTreeNode *, TCanvas &, const QRect &Rect, TCustomDrawState) override { extra = Rect; }
        QRect param, extra;
    } recorder(&host);
    recorder.resize(300, 200);
    recorder.show();
    TTreeNode *node = recorder.Items()->Add(nullptr, "node");
    const int client = recorder.viewport()->width();
    recorder.SetSourceWidth(150);
    recorder.RenderRow(node);
    EXPECT_EQ(recorder.param, QRect(QPoint(150, 0), QPoint(client - 1, 15)));
    EXPECT_TRUE(recorder.extra.isNull());
    recorder.SetSourceWidth(120);
    recorder.SetShowExtraArea(true);
    recorder.RenderRow(node);
    // QRect takes inclusive corners here: 120 to 219 is 100 pixels, and the extra area starts at
    // 220.
    EXPECT_EQ(recorder.param, QRect(QPoint(120, 0), QPoint(219, 15)));
    EXPECT_EQ(recorder.extra, QRect(QPoint(220, 0), QPoint(client - 1, 15)));
}

} // namespace
