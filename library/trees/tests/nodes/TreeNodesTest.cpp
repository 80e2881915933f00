/*
 * Checks TTreeNodes, a tree of nodes that is also a Qt item model, first alone and then under a
 * TExTreeView. The first three tests attach QAbstractItemModelTester, which stops the run when a
 * change breaks the rules of Qt models, so the order of model signals is checked along with the
 * results. The view tests change nodes through view.Items() and ask node and view alike, as the
 * two must agree on expansion and selection.
 */
#include "library/trees/view/ExTreeView.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

QStringList TopTexts(const TTreeNodes &nodes)
{
    QStringList texts;
    for (int i = 0; i < nodes.TopCount(); ++i)
        texts << nodes.TopItem(i)->Text();
    return texts;
}

TEST(TreeNodes, AddInsertAndLinks)
{
    TTreeNodes nodes;
    QAbstractItemModelTester tester(&nodes, QAbstractItemModelTester::FailureReportingMode::Fatal);
    TTreeNode *b = nodes.Add(nullptr, "b");
    // The node given to Add, AddFirst and Insert is a sibling that names the level, not a parent.
    // Add appends to that level, AddFirst goes to its front and Insert goes just before the node.
    TTreeNode *a = nodes.AddFirst(b, "a");
    TTreeNode *d = nodes.Add(b, "d");
    nodes.Insert(d, "c");
    TTreeNode *child = nodes.AddChild(b, "b2");
    TTreeNode *first = nodes.AddChildFirst(b, "b1");
    EXPECT_EQ(TopTexts(nodes), QStringList({"a", "b", "c", "d"}));
    EXPECT_EQ(nodes.Count(), 6);
    EXPECT_EQ(first->GetNextSibling(), child);
    EXPECT_EQ(child->GetPrevSibling(), first);
    EXPECT_EQ(child->Parent(), b);
    EXPECT_EQ(child->Level(), 1);
    EXPECT_EQ(a->GetNextSibling(), b);
    // GetNext walks the tree depth first: from b to its first child, and from the last child up to
    // c.
    EXPECT_EQ(nodes.GetNext(b), first);
    EXPECT_EQ(nodes.GetNext(child)->Text(), "c");
    EXPECT_EQ(TTreeNodes::NodeOf(nodes.IndexOf(child)), child);
}

TEST(TreeNodes, DeleteRemovesTheNodeWithItsChildren)
{
    TTreeNodes nodes;
    QAbstractItemModelTester tester(&nodes, QAbstractItemModelTester::FailureReportingMode::Fatal);
    TTreeNode *a = nodes.Add(nullptr, "a");
    nodes.AddChild(nodes.AddChild(a, "a1"), "a11");
    TTreeNode *b = nodes.Add(nullptr, "b");
    QSignalSpy removed(&nodes, &QAbstractItemModel::rowsRemoved);
    a->Delete();
    // Three nodes go with one removal signal, since a1 and a11 leave as part of the row of a.
    EXPECT_EQ(removed.count(), 1);
    EXPECT_EQ(nodes.Count(), 1);
    EXPECT_EQ(b->Index(), 0);
    nodes.AddChild(b, "b1");
    nodes.AddChild(b, "b2");
    b->DeleteChildren();
    EXPECT_FALSE(b->HasChildren());
    EXPECT_EQ(nodes.Count(), 1);
}

TEST(TreeNodes, MoveToPlacesTheNodeAndReportsAMove)
{
    TTreeNodes nodes;
    QAbstractItemModelTester tester(&nodes, QAbstractItemModelTester::FailureReportingMode::Fatal);
    TTreeNode *a = nodes.Add(nullptr, "a");
    TTreeNode *b = nodes.Add(nullptr, "b");
    TTreeNode *c = nodes.Add(nullptr, "c");
    QSignalSpy moved(&nodes, &QAbstractItemModel::rowsMoved);
    // naAdd moves the node to the end of the target's level and naInsert puts it just before the
    // target; the order goes from a, b, c to b, c, a and back.
    a->MoveTo(c, naAdd);
    EXPECT_EQ(TopTexts(nodes), QStringList({"b", "c", "a"}));
    a->MoveTo(b, naInsert);
    EXPECT_EQ(TopTexts(nodes), QStringList({"a", "b", "c"}));
    c->MoveTo(a, naAddChild);
    EXPECT_EQ(c->Parent(), a);
    EXPECT_EQ(TopTexts(nodes), QStringList({"a", "b"}));
    b->MoveTo(a, naAddChildFirst);
    EXPECT_EQ(a->GetFirstChild(), b);
    // Four moves give four move signals. A removal followed by an insertion would leave this at 0
    // and lose the persistent indexes of views.
    EXPECT_EQ(moved.count(), 4);
    // By now c is a child of a, so the move is refused and a stays at the top level.
    a->MoveTo(c, naAddChild);
    EXPECT_EQ(a->Parent(), nullptr) << "a node never moves into its own subtree";
}

TEST(TreeNodes, AViewKeepsExpansionAndSelectionOfAMovedNode)
{
    TExTreeView view;
    TTreeNodes *nodes = view.Items();
    TTreeNode *a = nodes->Add(nullptr, "a");
    TTreeNode *a2 = nodes->AddChild(a, "a2");
    // A node needs a child to be expanded, which is why a2 gets one.
    nodes->AddChild(a2, "a21");
    TTreeNode *b = nodes->Add(nullptr, "b");
    a->Expand(false);
    a2->Expand(false);
    view.SetSelected(a2);
    a->MoveTo(b, naAdd);
    EXPECT_TRUE(a->Expanded());
    EXPECT_TRUE(view.isExpanded(nodes->IndexOf(a)));
    EXPECT_EQ(view.Selected(), a2);
    // This move changes the parent as well, and expansion and selection must still follow the
    // node.
    a2->MoveTo(b, naAddChild);
    EXPECT_TRUE(view.isExpanded(nodes->IndexOf(a2)));
    EXPECT_EQ(view.Selected(), a2);
    EXPECT_TRUE(a2->Selected());
}

TEST(TreeNodes, TheUpdateBracketTurnsDrawingOffOnceAndBackOn)
{
    TExTreeView view;
    view.Items()->BeginUpdate();
    view.Items()->BeginUpdate();
    EXPECT_TRUE(view.RedrawOff());
    view.Items()->EndUpdate();
    // Brackets nest: after two BeginUpdate calls the first EndUpdate leaves drawing off, and the
    // second turns it back on.
    EXPECT_TRUE(view.RedrawOff());
    view.Items()->EndUpdate();
    EXPECT_FALSE(view.RedrawOff());
}

} // namespace
