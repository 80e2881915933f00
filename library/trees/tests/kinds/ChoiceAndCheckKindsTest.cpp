/*
 * Tests the choice row and the check row through their values, merging, drawing and keyboard
 * handling. The plain tests build rows in a bare TRootProperties and call them directly. The
 * ChoiceEditor tests use a tree, where selecting a row gives it the combo editor they work with.
 * There, posted events are delivered before the change count is read, so that a late notification
 * is not missed.
 */
#include "library/trees/kinds/BooleanKind.h"
#include "library/trees/kinds/ChoiceKind.h"
#include "library/trees/tests/TreeTestSupport.h"
#include "library/trees/tests/editors/EditorTreeFixture.h"
#include "platform/ui/drawing/Canvas.h"

#include <QAbstractItemView>
#include <QPainter>

namespace {

// Looks at a single pixel row, which ties a drawn line to an exact height.
bool RowHasColor(const QImage &image, int y, const QColor &color)
{
    return HasPixel(image, QRect(0, y, image.width(), 1), color);
}

TEST(ChoiceKind, AnIndexOutsideTheItemsShowsNothingButIsStillTheNumber)
{
    TRootProperties root;
    // Index 5 is past the last item, 2. The text is empty, but the number is kept, and any number
    // other than zero reads as true.
    TPropertyIntCombo *choice = root.AddIntCombo("c", 5, {"a", "b", "c"}, {1});
    EXPECT_EQ(choice->GetText(), "");
    EXPECT_EQ(choice->GetAsInteger(), 5);
    EXPECT_TRUE(choice->GetAsBoolean());
    choice->SetItemIndex(1);
    EXPECT_EQ(choice->GetText(), "b");
    choice->SetItemIndex(0);
    EXPECT_FALSE(choice->GetAsBoolean());
}

TEST(ChoiceKind, MergedChoicesKeepOnlyWhatTheyShare)
{
    TRootProperties first;
    TRootProperties second;
    TPropertyIntCombo *a = first.AddIntCombo("c", 1, {"a", "b"}, {1});
    TPropertyIntCombo *b = second.AddIntCombo("c", 1, {"a", "b"}, {1});
    a->EditorWidth = 80;
    b->EditorWidth = 120;
    // Merging keeps the equal index and items and takes the larger editor width, 120 over 80.
    ASSERT_TRUE(a->Merge(b));
    EXPECT_EQ(a->ItemIndex(), 1);
    EXPECT_EQ(a->Items, QStringList({"a", "b"}));
    EXPECT_EQ(a->EditorWidth, 120);
    b->SetItemIndex(0);
    // The same items in another order no longer count as shared, so the list is emptied. The
    // indexes now differ as well, 1 against 0, which gives -1.
    b->Items = {"b", "a"};
    ASSERT_TRUE(a->Merge(b));
    EXPECT_EQ(a->ItemIndex(), -1);
    EXPECT_TRUE(a->Items.isEmpty());
}

using ChoiceEditor = EditorTreeFixture;

TEST_F(ChoiceEditor, ASeparatorItemIsTallerWithASunkenLineThatTheValueCellLacks)
{
    const QString marked = QStringLiteral("second") + ItemSeparatorMarker;
    TPropertyIntCombo *choice = Root()->AddIntCombo("c", 1, {"first", marked, "third"}, {1});
    Select(choice);
    ASSERT_TRUE(choice->Editor());
    EXPECT_EQ(choice->Editor()->MeasureItem(0), 14);
    // The separator adds 3 to the plain item's height of 14.
    EXPECT_EQ(choice->Editor()->MeasureItem(1), 17);
    EXPECT_EQ(choice->Editor()->MeasureItem(-1), 11);

    const QColor shadow = ColorToQColor(Colors::clBtnShadow);
    // As high as the measured separator item, so the line at y = 15 is in the last row but one.
    QImage item(120, 17, QImage::Format_RGB32);
    item.fill(Qt::white);
    {
        // The inner block ends the painter before the image's pixels are read.
        QPainter painter(&item);
        TCanvas canvas(painter);
        canvas.Font = PlainTestFont();
        choice->DrawItem(1, canvas, item.rect(), 0, false);
    }
    EXPECT_TRUE(RowHasColor(item, 15, shadow));

    QImage cell(120, 17, QImage::Format_RGB32);
    cell.fill(Qt::white);
    {
        QPainter painter(&cell);
        TCanvas canvas(painter);
        canvas.Font = PlainTestFont();
        choice->DrawText(canvas, cell.rect(), 0);
    }
    EXPECT_FALSE(RowHasColor(cell, 15, shadow));
    // Shows that the cell was drawn at all; a blank image would also lack the separator line.
    EXPECT_TRUE(HasPixel(cell, cell.rect(), TestColors::Text));
}

TEST_F(ChoiceEditor, TheComboCommitsAPickAndSpaceOpensItsList)
{
    TPropertyIntCombo *choice = Root()->AddIntCombo("c", 0, {"a", "b"}, {1});
    Select(choice);
    QTest::keyClick(choice->Editor(), Qt::Key_Down);
    DeliverPosted();
    EXPECT_EQ(choice->ItemIndex(), 1);
    EXPECT_EQ(changes, 1);
    // Setting the index from code updates the editor but is not reported as a change, so the count
    // stays at 1.
    choice->SetItemIndex(0);
    EXPECT_EQ(choice->Editor()->ItemIndex(), 0);
    DeliverPosted();
    EXPECT_EQ(changes, 1);

    tree->setFocus();
    // KeyDown takes the key by reference and sets it to 0 once it has handled it.
    int key = Qt::Key_Space;
    choice->KeyDown(key, Qt::NoModifier);
    EXPECT_EQ(key, 0);
    EXPECT_TRUE(choice->Editor()->view()->isVisible());
    choice->Editor()->hidePopup();
}

TEST(CheckKind, TextNumberAndToggleOfEachState)
{
    TRootProperties root;
    TPropertyBoolean *box = root.AddBoolean("b", false, {1});
    // Mixed has no text, yet it counts as 1 and true. A click leads from it to Unchecked, and the
    // next click to checked.
    box->SetState(TPropertyBoolean::Mixed);
    EXPECT_EQ(box->GetText(), "");
    EXPECT_EQ(box->GetAsInteger(), 1);
    EXPECT_TRUE(box->GetAsBoolean());
    box->Click(5, 8);
    EXPECT_EQ(box->State(), TPropertyBoolean::Unchecked);
    EXPECT_EQ(box->GetText(), "0");
    box->Click(5, 8);
    EXPECT_EQ(box->GetText(), "1");
}

TEST(CheckKind, OnlyAClickWhollyInsideTheBoxOfAnEditableRowToggles)
{
    TRootProperties root;
    TPropertyBoolean *box = root.AddBoolean("b", false, {1});
    // Press and release must both lie from 1 to 15. Each pair breaks this at one end, with 0 and
    // 16 just past the edges.
    for (auto [down, up] : {std::pair{5, 30}, std::pair{30, 5}, std::pair{0, 5}, std::pair{5, 16}}) {
        box->Click(down, up);
        EXPECT_FALSE(box->GetChecked()) << down << " " << up;
    }
    box->Click(1, 15);
    EXPECT_TRUE(box->GetChecked());

    box->SetReadOnly(true);
    int key = Qt::Key_Space;
    box->KeyDown(key, Qt::NoModifier);
    // A read-only row still consumes the space key, although its state stays as it was.
    EXPECT_EQ(key, 0);
    EXPECT_TRUE(box->GetChecked());
    box->Click(5, 5);
    EXPECT_TRUE(box->GetChecked());

    box->SetReadOnly(false);
    key = Qt::Key_Space;
    box->KeyDown(key, Qt::NoModifier);
    EXPECT_FALSE(box->GetChecked());
}

TEST(CheckKind, TheBoxPictureFollowsStateAndAccess)
{
    TRootProperties root;
    TPropertyBoolean *box = root.AddBoolean("b", true, {1});
    EXPECT_EQ(box->StateImage(false), 1581);
    EXPECT_EQ(box->StateImage(true), 1586);
    box->SetState(TPropertyBoolean::Mixed);
    EXPECT_EQ(box->StateImage(false), 1582);
    box->SetChecked(false);
    EXPECT_EQ(box->StateImage(true), 1588);

    TRootProperties other;
    TPropertyBoolean *checked = other.AddBoolean("b", true, {1});
    // The two rows must disagree before the merge, false against true, for the result to be Mixed.
    box->SetChecked(false);
    ASSERT_TRUE(box->Merge(checked));
    EXPECT_EQ(box->State(), TPropertyBoolean::Mixed);
}

} // namespace
