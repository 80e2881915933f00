/*
 * Tests what happens to tree nodes, row objects and editors when a page is filled again. A refill
 * is a bracket of BeginUpdate, Clear, Add calls and EndUpdate; nodes are matched to the new rows
 * by key when the outermost bracket closes. The selected row is remembered across the bracket, and
 * the argument of EndUpdate decides whether that object returns to the page or gives way to the
 * new row. The tests therefore compare node and row pointers from before and after, and count
 * destroyed rows.
 */
#include "library/trees/tests/properties/PropertyTreeFixture.h"

namespace {

using PropertyRefill = PropertyTreeFixture;

TEST_F(PropertyRefill, OutsideAnUpdateRowsGetTheirNodesAtOnce)
{
    AddTestText(Root(), "a", 1);
    AddTestText(Root(), "b", 2);
    AddTestText(Root(), "first", 3, 0);
    EXPECT_EQ(NodeTexts(), QStringList({"first", "a", "b"}));
    TProperty *label = Root()->AddLabel("a label now", {1}, -1);
    // The label has key 1, so it replaces row a at index 1, and the existing node must be pointed
    // at it.
    EXPECT_EQ(NodeProperty(tree->Items()->TopItem(1)), label) << "the node shows the row that replaced the old one";
    EXPECT_EQ(tree->Items()->TopItem(1)->Text(), "a label now");
    Root()->Clear();
    EXPECT_EQ(tree->Items()->Count(), 0);
}

TEST_F(PropertyRefill, SameKeysKeepTheSelectedRowItsEditorAndTheNodes)
{
    TProperty *group = Root()->AddGroupLabel("group", {10}, -1);
    AddTestText(group->GetChildren(), "child", 11);
    Fill({1, 2, 3});
    TTreeNode *node2 = NodeOfKey(2);
    tree->SetSelected(node2);
    auto *selected = dynamic_cast<TestTextProperty *>(NodeProperty(node2));
    ASSERT_NE(selected, nullptr);
    ASSERT_TRUE(selected->Editor) << "the selected row's editor is open";
    // A QPointer turns null when its widget is destroyed, so it can be compared after the refill
    // without dangling.
    const QPointer<QLineEdit> editor = selected->Editor;
    TTreeNode *node1 = NodeOfKey(1);
    // This edit is there to be overwritten: the refill keeps the object and its editor but gives
    // it the value built for the new row.
    selected->Text = "edited";

    Fill({1, 2, 3}, true);
    EXPECT_EQ(NodeOfKey(1), node1);
    EXPECT_EQ(NodeOfKey(2), node2);
    EXPECT_EQ(tree->Selected(), node2);
    EXPECT_EQ(NodeProperty(node2), selected) << "the same row object";
    EXPECT_EQ(selected->Editor, editor) << "with its editor";
    EXPECT_EQ(selected->EditorsMade, 1);
    EXPECT_EQ(selected->Text, "row 2 value") << "carrying the refilled value";
    EXPECT_EQ(Root()->RememberedSelection(), nullptr);
}

TEST_F(PropertyRefill, WithoutKeepSelectedTheNodeStaysAndTheRowIsNew)
{
    Fill({1, 2, 3});
    TTreeNode *node2 = NodeOfKey(2);
    tree->SetSelected(node2);
    TProperty *before = NodeProperty(node2);
    const int destroyed = TestTextProperty::Destroyed;
    Fill({1, 2, 3}, false);
    EXPECT_EQ(tree->Selected(), node2);
    // Key 2 is still on the page, so its node and the selection stay, while the row behind the
    // node is the newly built one.
    EXPECT_NE(NodeProperty(node2), before);
    EXPECT_EQ(TestTextProperty::Destroyed, destroyed + 3) << "the two others and the remembered one";
}

TEST_F(PropertyRefill, AVanishedKeyLosesItsNodeAndTheRememberedRowIsFreed)
{
    Fill({1, 2, 3});
    tree->SetSelected(NodeOfKey(2));
    const int destroyed = TestTextProperty::Destroyed;
    Fill({1, 3});
    EXPECT_EQ(NodeTexts(), QStringList({"row 1", "row 3"}));
    EXPECT_EQ(NodeOfKey(2), nullptr);
    EXPECT_EQ(TestTextProperty::Destroyed, destroyed + 3);
    // Five rows were made here and three freed. Both counters run across tests, so the difference
    // is 2 only when earlier tests have freed their rows too.
    EXPECT_EQ(TestTextProperty::Made - TestTextProperty::Destroyed, 2);
}

TEST_F(PropertyRefill, NewRowsGetNodesInPlaceAndReusedNodesFollowTheNewOrder)
{
    Fill({1, 3});
    TTreeNode *node1 = NodeOfKey(1);
    TTreeNode *node3 = NodeOfKey(3);
    Fill({1, 2, 3});
    EXPECT_EQ(NodeTexts(), QStringList({"row 1", "row 2", "row 3"}));
    EXPECT_EQ(NodeOfKey(1), node1);
    EXPECT_EQ(NodeOfKey(3), node3);
    // Reversing the keys moves the existing nodes into the new order instead of making new ones.
    Fill({3, 2, 1});
    EXPECT_EQ(NodeTexts(), QStringList({"row 3", "row 2", "row 1"}));
    EXPECT_EQ(NodeOfKey(1), node1);
    EXPECT_EQ(NodeOfKey(3), node3);
}

TEST_F(PropertyRefill, NestedBracketsRebuildOnce)
{
    Fill({1, 2});
    // This raises the level to 1, and the bracket inside Fill takes it to 2 and back to 1, so the
    // nodes wait for the EndUpdate below.
    Root()->BeginUpdate();
    Fill({2, 5});
    EXPECT_EQ(NodeTexts(), QStringList({"row 1", "row 2"})) << "the inner bracket leaves the nodes waiting";
    Root()->EndUpdate(true);
    EXPECT_EQ(NodeTexts(), QStringList({"row 2", "row 5"}));
    // One EndUpdate too many leaves the level at 0; a negative level would upset the count of the
    // next bracket.
    Root()->EndUpdate(true);
    EXPECT_EQ(Root()->UpdateLevel(), 0);
}

TEST_F(PropertyRefill, ChildrenKeepTheirNodesAndExpansion)
{
    auto fill = [this] {
        Root()->BeginUpdate();
        Root()->Clear();
        TProperty *group = Root()->AddGroupLabel("group", {10}, -1);
        AddTestText(group->GetChildren(), "child a", 11);
        AddTestText(group->GetChildren(), "child b", 12);
        Root()->EndUpdate(true);
    };
    fill();
    TTreeNode *group = NodeOfKey(10);
    TTreeNode *child = NodeOfKey(12);
    ASSERT_TRUE(group->Expanded());
    tree->SetSelected(child);
    TProperty *selected = NodeProperty(child);
    fill();
    EXPECT_EQ(NodeOfKey(10), group);
    EXPECT_EQ(NodeOfKey(12), child);
    EXPECT_TRUE(group->Expanded());
    EXPECT_EQ(NodeProperty(child), selected) << "the remembered child row survives its list being cleared";
    // The row was made in the child list of the old group, so after the refill its Parent must
    // name the list it now sits in.
    EXPECT_EQ(selected->Parent, NodeProperty(group)->Children());
}

TEST_F(PropertyRefill, MakingTheSelectedRowReadOnlyTakesItsEditorAway)
{
    Fill({1, 2});
    tree->SetSelected(NodeOfKey(1));
    auto *row = dynamic_cast<TestTextProperty *>(NodeProperty(NodeOfKey(1)));
    ASSERT_TRUE(row->Editor);
    row->SetReadOnly(true);
    EXPECT_FALSE(row->Editor);
    // The row is still selected, so allowing edits again brings the editor back without a new
    // selection.
    row->SetReadOnly(false);
    EXPECT_TRUE(row->Editor);
    row->SetDisabled(true);
    EXPECT_FALSE(row->Editor);
}

TEST_F(PropertyRefill, ANotificationForADestroyedRowIsDropped)
{
    Fill({1, 2});
    std::vector<TProperty *> changes;
    tree->OnPropertyChange = [&](QObject *, TProperty *row, bool) { changes.push_back(row); };
    TProperty *row = NodeProperty(NodeOfKey(1));
    // The notification is only queued here, and the refill destroys the row before it is
    // delivered, so delivery must not hand out the old pointer.
    row->Changed(false);
    Fill({1, 2}, false);
    DeliverPosted();
    EXPECT_TRUE(changes.empty());
    TProperty *fresh = NodeProperty(NodeOfKey(1));
    fresh->Changed(false);
    DeliverPosted();
    EXPECT_EQ(changes, std::vector<TProperty *>({fresh}));
}

} // namespace

namespace {

TEST_F(PropertyRefill, ARememberedRowThatWasNeverClearedStaysInItsList)
{
    Fill({1, 2});
    TProperty *selected = NodeProperty(NodeOfKey(1));
    tree->SetSelected(NodeOfKey(1));
    Root()->BeginUpdate();
    tree->SetSelected(NodeOfKey(2));
    // EndUpdate(false) frees a remembered row that Clear() took out of its list. No Clear() ran
    // here, so the list still owns the row, and freeing it would leave a dangling pointer at index
    // 0.
    Root()->EndUpdate(false);
    EXPECT_EQ(Root()->GetItem(0), selected);
    EXPECT_EQ(NodeProperty(NodeOfKey(1)), selected);
}

} // namespace
