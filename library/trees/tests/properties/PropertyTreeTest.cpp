/*
 * Tests the shown property tree through real input and rendered pixels: keyboard selection, clicks
 * on state icons and action buttons, editor placement, rows filled on demand, and colouring. Input
 * goes to the viewport as press, drag and release events at positions taken from the node layout
 * or from the last drawing of the row. Some reactions are posted, so those tests deliver posted
 * events before checking. Collapsed state and dragged heights are remembered by key outside any
 * single tree, so the test for them draws fresh ids and looks at a second tree as well.
 */
#include "library/trees/images/SharedImageList.h"
#include "library/trees/properties/PropertyIdPacks.h"
#include "library/trees/tests/properties/PropertyTreeFixture.h"
#include "library/trees/tests/view/TreeInput.h"

#include "platform/ui/drawing/Canvas.h"

#include <QPainter>
#include <QScrollBar>

namespace {

using PropertyTreeControl = PropertyTreeFixture;

TEST_F(PropertyTreeControl, TabAndShiftTabMoveTheSelection)
{
    Fill({1, 2, 3});
    tree->SetSelected(NodeOfKey(1));
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(tree.get(), &tab);
    // The selection moves through a posted event, so it must be delivered before Selected() is
    // read.
    DeliverPosted();
    EXPECT_EQ(tree->Selected(), NodeOfKey(2));
    QKeyEvent backtab(QEvent::KeyPress, Qt::Key_Backtab, Qt::ShiftModifier);
    QApplication::sendEvent(tree.get(), &backtab);
    DeliverPosted();
    EXPECT_EQ(tree->Selected(), NodeOfKey(1));
}

TEST_F(PropertyTreeControl, TypedLettersDoNotJumpToRows)
{
    Root()->BeginUpdate();
    Root()->Clear();
    AddTestText(Root(), "альфа", 1);
    AddTestText(Root(), "ёлка", 2);
    AddTestText(Root(), "zeta", 3);
    Root()->EndUpdate(true);
    tree->SetSelected(NodeOfKey(1));
    // These letters begin the captions of rows 2 and 3, so a type-ahead search would move the
    // selection to one of them.
    for (const QString &letter : {QStringLiteral("ё"), QStringLiteral("z")}) {
        QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, letter);
        QApplication::sendEvent(tree->viewport(), &key);
        // The same key goes to both the viewport and the tree, so neither route may trigger a
        // search.
        QApplication::sendEvent(tree.get(), &key);
        EXPECT_EQ(tree->Selected(), NodeOfKey(1)) << letter.toStdString();
    }
}

TEST_F(PropertyTreeControl, AStateIconClickReportsAtOnce)
{
    tree->SetStateImages(GetSharedImageList());
    Fill({1});
    TProperty *row = NodeProperty(NodeOfKey(1));
    row->SetStateIndex(1581);
    std::vector<std::pair<TProperty *, bool>> changes;
    tree->OnPropertyChange = [&](QObject *, TProperty *changed, bool state) { changes.push_back({changed, state}); };
    const QRect state = tree->NodeLayout(NodeOfKey(1)).StateImage;
    // An empty rectangle would make the press below miss the icon, so the test stops here if the
    // image list or the state index has produced no state image.
    ASSERT_FALSE(state.isEmpty());
    Press(tree->viewport(), state.center());
    // The change is reported on the press itself: neither a release nor DeliverPosted() has
    // happened yet.
    ASSERT_EQ(changes.size(), 1u) << "without waiting for a posted message";
    EXPECT_EQ(changes[0], std::make_pair(row, true));
    Release(tree->viewport(), state.center());
    // The press was spent on the icon, so releasing there does not count as a click on the row.
    EXPECT_EQ(dynamic_cast<TestTextProperty *>(row)->Clicks, 0);
}

class PropertyTreeActions : public PropertyTreeFixture
{
protected:
    void SetUp() override
    {
        PropertyTreeFixture::SetUp();
        Fill({1, 2});
        row = dynamic_cast<TestTextProperty *>(NodeProperty(NodeOfKey(2)));
        row->AddButton("…", [this](TProperty *, const QRect &) { ++buttonClicks; }, true);
        emptyMenu = row->AddMenu(true);
        // Rendering sets Left and Right of the actions, which OnButton() and the menu test read.
        // It has to come after the button and the menu are added, or they would have no position
        // to click.
        tree->RenderRow(NodeOfKey(2));
        const QRect rowRect = NodeOfKey(2)->DisplayRect(false);
        y = rowRect.top() + rowRect.height() / 2;
    }

    // The horizontal centre comes from the last drawing of the row, so the button must have been
    // rendered before this is used.
    QPoint OnButton() const { return QPoint((row->GetAction(0)->Left + row->GetAction(0)->Right) / 2, y); }

    TestTextProperty *row = nullptr;
    TPropertyMenu *emptyMenu = nullptr;
    int buttonClicks = 0;
    int y = 0;
};

TEST_F(PropertyTreeActions, AButtonClicksOnlyWhenReleasedOnIt)
{
    ASSERT_GT(row->GetAction(0)->Right, row->GetAction(0)->Left);
    Press(tree->viewport(), OnButton());
    Release(tree->viewport(), OnButton());
    EXPECT_EQ(buttonClicks, 1);
    Press(tree->viewport(), OnButton());
    // Ten pixels right of the splitter lies in the value column, away from the actions at the
    // right edge. The press began on the button, so this release belongs to neither the button nor
    // the row.
    DragTo(tree->viewport(), QPoint(tree->GetSplitterPos() + 10, y));
    Release(tree->viewport(), QPoint(tree->GetSplitterPos() + 10, y));
    EXPECT_EQ(buttonClicks, 1) << "moved off the button";
    EXPECT_EQ(row->Clicks, 0) << "nor a click of the row";
}

TEST_F(PropertyTreeActions, ReleasedOutsideTheActionsTheRowIsClicked)
{
    const QPoint value(tree->GetSplitterPos() + 10, y);
    Press(tree->viewport(), value);
    Release(tree->viewport(), value);
    EXPECT_EQ(row->Clicks, 1);
    EXPECT_EQ(buttonClicks, 0);
}

TEST_F(PropertyTreeActions, AMenuWithoutVerbsIgnoresClicks)
{
    // The menu without verbs is still laid out and has a position, but it is inactive, so a click
    // there falls through to the row.
    const QPoint onMenu((emptyMenu->Left + emptyMenu->Right) / 2, y);
    Press(tree->viewport(), onMenu);
    Release(tree->viewport(), onMenu);
    EXPECT_EQ(row->Clicks, 1) << "the press counts as one on the row's value, not on the menu";
    EXPECT_FALSE(emptyMenu->IsActive());
}

TEST_F(PropertyTreeControl, TheEditorEndsWhereTheActionsBegin)
{
    Fill({1});
    auto *row = dynamic_cast<TestTextProperty *>(NodeProperty(NodeOfKey(1)));
    row->AddButton("…", [](TProperty *, const QRect &) {}, true);
    tree->SetSelected(NodeOfKey(1));
    tree->UpdateEditor();
    ASSERT_TRUE(row->Editor);
    // right() is the last column inside the editor, so adding 1 gives the first column after it,
    // which must be where the actions start: the viewport width less their total width.
    EXPECT_EQ(row->Editor->geometry().right() + 1, tree->viewport()->width() - [&] {
        QImage scratch(1, 1, QImage::Format_RGB32);
        QPainter painter(&scratch);
        TCanvas canvas(painter);
        // Caption widths depend on the font, so the scratch canvas needs the font of the tree to
        // measure what the tree measures.
        canvas.Font = tree->font();
        return row->GetActionsWidth(canvas);
    }());
}

TEST_F(PropertyTreeControl, CollapsedStateAndDraggedRowsSurviveARefillAndShowInAnotherTree)
{
    // Freshly drawn ids make keys that no other test has collapsed or resized, so nothing
    // remembered earlier can affect this one.
    const std::int32_t groupId = NewPropertyId();
    const std::int32_t memoId = NewPropertyId();
    auto fill = [&](TPropertyTree &target) {
        TTreeProperties *root = target.Properties();
        root->BeginUpdate();
        root->Clear();
        TProperty *group = root->AddGroupLabel("group", {groupId}, -1);
        AddTestText(group->GetChildren(), "child", groupId, -1);
        root->AddKind<TestMemoProperty>("memo", {memoId}, -1);
        root->EndUpdate(true);
    };
    fill(*tree);
    TTreeNode *group = tree->Items()->GetFirstNode();
    ASSERT_TRUE(group->Expanded());
    group->Collapse(false);
    TTreeNode *memo = group->GetNextSibling();
    const QRect memoRow = memo->DisplayRect(false);
    // The grip is 3 pixels above the bottom of the memo row, close enough to the edge to drag its
    // height.
    const QPoint grip(40, memoRow.top() + memoRow.height() - 3);
    Press(tree->viewport(), grip);
    // Dragging down by two item heights must leave the row three items high.
    DragTo(tree->viewport(), grip + QPoint(0, 2 * tree->ItemHeight()));
    Release(tree->viewport(), grip + QPoint(0, 2 * tree->ItemHeight()));
    ASSERT_EQ(memo->HeightFactor(), 3);

    fill(*tree);
    EXPECT_FALSE(tree->Items()->GetFirstNode()->Expanded());
    EXPECT_EQ(tree->Items()->GetFirstNode()->GetNextSibling()->HeightFactor(), 3);
    // Nothing was collapsed or dragged in this tree, so the state it shows can only come from what
    // was remembered for the keys.
    TPropertyTree second;
    second.resize(300, 200);
    fill(second);
    EXPECT_FALSE(second.Items()->GetFirstNode()->Expanded());
    EXPECT_EQ(second.Items()->GetFirstNode()->GetNextSibling()->HeightFactor(), 3);
}

TEST_F(PropertyTreeControl, ALazyRowFillsOnceStaysSelectedAndTheViewDoesNotScroll)
{
    Root()->BeginUpdate();
    Root()->Clear();
    for (int key = 1; key <= 30; ++key)
        AddTestText(Root(), QStringLiteral("row %1").arg(key), key);
    int fills = 0;
    Root()->EndUpdate(true);
    TProperty *lazy = NodeProperty(NodeOfKey(20));
    // The handler is set after the page is built, so the row has a node but no children until the
    // node is expanded.
    lazy->OnFillChildren = [&](TProperty *row, IContainer *) {
        ++fills;
        AddTestText(row->GetChildren(), "made on demand", 100);
    };
    tree->verticalScrollBar()->setValue(10);
    // The value is read back because the scroll bar limits it to its range, and the check at the
    // end needs the position actually reached.
    const int scrolled = tree->verticalScrollBar()->value();
    // The node has no children yet, so it needs this option to be offered as expandable.
    EXPECT_TRUE(HasOption(tree->GetNodeDrawOptions(NodeOfKey(20)), tdoForceExpand));
    tree->SetSelected(NodeOfKey(20));
    tree->DoNodeExpanding(NodeOfKey(20));
    // The second call finds the row already filled, so the handler must not run again and add a
    // second child.
    tree->DoNodeExpanding(NodeOfKey(20));
    EXPECT_EQ(fills, 1);
    ASSERT_EQ(NodeOfKey(20)->Count(), 1);
    EXPECT_EQ(NodeOfKey(20)->GetFirstChild()->Text(), "made on demand");
    EXPECT_TRUE(NodeOfKey(20)->Expanded());
    EXPECT_EQ(tree->Selected(), NodeOfKey(20));
    EXPECT_EQ(tree->verticalScrollBar()->value(), scrolled);
}

TEST_F(PropertyTreeControl, ALazyFillThatRefillsThePageIsSafe)
{
    Fill({1, 2});
    // Fill(..., false) destroys the row whose handler is running, so DoNodeExpanding must not
    // touch that row after the call. The new row 1 has no handler, so the fill does not repeat.
    NodeProperty(NodeOfKey(1))->OnFillChildren = [&](TProperty *, IContainer *) { Fill({1, 2, 3}, false); };
    tree->DoNodeExpanding(NodeOfKey(1));
    EXPECT_EQ(NodeTexts(), QStringList({"row 1", "row 2", "row 3"}));
}

class PropertyTreePixels : public PropertyTreeFixture
{
protected:
    QImage RowImage(int key) { return tree->RenderRow(NodeOfKey(key)); }
};

TEST_F(PropertyTreePixels, AGroupLabelColoursTheWholeRowATextRowFromItsCaption)
{
    Root()->BeginUpdate();
    Root()->Clear();
    Root()->AddGroupLabel("Группа", {1}, -1);
    TProperty *text = AddTestText(Root(), "Цвет", 2);
    text->SetColor(Colors::clRed);
    Root()->EndUpdate(true);
    const QColor yellow(0xFF, 0xFF, 0xC0);
    const QImage label = RowImage(1);
    EXPECT_EQ(label.pixelColor(2, 3), yellow);
    // One sample lies left of the caption and this one in the value column, so together they show
    // that the colour spans both columns.
    EXPECT_EQ(label.pixelColor(tree->GetSplitterPos() + 40, 3), yellow);
    const QImage coloured = RowImage(2);
    const int captionLeft = tree->NodeLayout(NodeOfKey(2)).Text.left();
    // Just left of the caption a text row keeps the window colour; its own colour starts at the
    // caption.
    EXPECT_EQ(coloured.pixelColor(captionLeft - 3, 3), TestColors::Window);
    EXPECT_EQ(coloured.pixelColor(captionLeft + 1, 1), QColor(Qt::red));
    // Each channel is the integer mean of the row's red (255, 0, 0) and (212, 208, 200), which
    // gives 233, 104 and 100.
    const QColor blend((0xD4 + 0xFF) / 2, 0xD0 / 2, 0xC8 / 2);
    EXPECT_EQ(coloured.pixelColor(tree->viewport()->width() - 5, 3), blend) << "the value over the blended colour";
}

TEST_F(PropertyTreePixels, ALongCaptionIsClippedAtTheColumnALabelsIsNot)
{
    tree->SetSourceWidth(120);
    const QString longName(60, QLatin1Char('W'));
    Root()->BeginUpdate();
    Root()->Clear();
    // The value is emptied so that text pixels right of the splitter could only come from the
    // caption running over.
    AddTestText(Root(), longName, 1)->Text.clear();
    Root()->AddLabel(longName, {2}, -1);
    Root()->EndUpdate(true);
    // The strip starts one pixel right of the splitter, where a clipped caption leaves no text
    // pixel and the caption of a label carries on.
    const QRect beyond(tree->GetSplitterPos() + 1, 0, 80, 15);
    EXPECT_FALSE(HasPixel(RowImage(1), beyond, TestColors::Text));
    EXPECT_TRUE(HasPixel(RowImage(2), beyond, TestColors::Text));
}

} // namespace
