/*
 * Checks the cell editor of the grid in two layers. The first tests call the plain rules directly,
 * with no widget: which editor style a cell gets, how tall and where its list opens, and how typed
 * letters accumulate into a search. The later ones open a real editor on a fixture column, send it
 * keys and mouse events, and then compare the list state, the editor text and the field of the
 * current record.
 */
#include "library/browsers/grid/DBXGridInplaceEdit.h"
#include "library/browsers/tests/grid/GridFixture.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

namespace {

TEST(EditorRules, StylePerCell)
{
    // Each input set varies one or two settings from a base, so the table shows which setting
    // wins. An active lookup source or an ellipsis button beats the pick list, while a read-only
    // column, a missing field or cbsNone reduces the same pick-list cell to a simple editor.
    struct Case { TEditStyleInputs in; TEditStyle style; };
    TEditStyleInputs pick;
    pick.HasPickList = true;
    TEditStyleInputs pickReadOnly = pick;
    pickReadOnly.ColumnReadOnly = true;
    TEditStyleInputs lookupSource = pick;
    lookupSource.LookupSourceActive = true;
    TEditStyleInputs lookupField;
    lookupField.IsLookupField = true;
    lookupField.LookupKeyWritable = true;
    TEditStyleInputs lookupFieldLocked = lookupField;
    lookupFieldLocked.LookupKeyWritable = false;
    TEditStyleInputs reference;
    reference.FieldType = ftDataSet;
    TEditStyleInputs ellipsis = pick;
    ellipsis.ButtonStyle = cbsEllipsis;
    TEditStyleInputs none = pick;
    none.ButtonStyle = cbsNone;
    TEditStyleInputs noField = pick;
    noField.HasField = false;
    const Case cases[] = {{TEditStyleInputs{}, esSimple}, {pick, esPickList}, {pickReadOnly, esSimple},
                          {lookupSource, esDataList}, {lookupField, esDataList}, {lookupFieldLocked, esSimple},
                          {reference, esEllipsis}, {ellipsis, esEllipsis}, {none, esSimple}, {noField, esSimple}};
    for (const Case &c : cases)
        EXPECT_EQ(ChooseEditStyle(c.in), c.style);
}

TEST(EditorRules, PickListHeights)
{
    // Rows shown are the smaller of the item count and the limit, plus 4 pixels: 10 items with a
    // limit of 7 give 7 * 13 + 4 = 95, and an empty list still has height 4.
    EXPECT_EQ(PickListHeight(10, 7, 13), 7 * 13 + 4);
    EXPECT_EQ(PickListHeight(3, 7, 13), 3 * 13 + 4);
    EXPECT_EQ(PickListHeight(0, 7, 13), 4);
}

TEST(EditorRules, DropDownPlacement)
{
    const QRect editor(100, 200, 80, 20);
    // The list opens under the editor at y = 200 + 20 = 220. Right alignment lines up the right
    // edges, 100 + 80 - 120 = 60, and centring shifts by half the width difference, 100 - 20 = 80.
    EXPECT_EQ(DropDownPosition(editor, QSize(120, 50), 1000, true, daLeft), QPoint(100, 220));
    EXPECT_EQ(DropDownPosition(editor, QSize(120, 50), 1000, true, daRight), QPoint(60, 220));
    EXPECT_EQ(DropDownPosition(editor, QSize(120, 50), 1000, true, daCenter), QPoint(80, 220));
    // With the flag false the alignment is ignored and x stays at the editor's left edge.
    EXPECT_EQ(DropDownPosition(editor, QSize(120, 50), 1000, false, daRight), QPoint(100, 220));
    // Below the editor the list would end at 220 + 50 = 270, past the limit of 250, so it goes
    // above instead: 200 - 50 = 150.
    EXPECT_EQ(DropDownPosition(editor, QSize(120, 50), 250, false, daLeft), QPoint(100, 150));
}

TEST(EditorRules, IncrementalSearchRestartsAfterTwoSeconds)
{
    const QStringList items = {"Асфальт", "ab", "abc", "Ёлка", "c"};
    TIncrementalSearch search;
    EXPECT_TRUE(search.Type('a', 10000));
    // 1999 ms after the previous key still extends the text. The c below comes 2001 ms after b, so
    // it starts a new search.
    EXPECT_TRUE(search.Type('b', 11999));
    EXPECT_EQ(search.Text(), "ab");
    EXPECT_EQ(search.FindIn(items), 1);
    EXPECT_TRUE(search.Type('c', 14000));
    EXPECT_EQ(search.Text(), "c");
    EXPECT_EQ(search.FindIn(items), 4);
    // U+0451 is the small letter ё and finds Ёлка at index 3, so matching ignores case for
    // Cyrillic too.
    EXPECT_TRUE(search.Type(QChar(0x451), 20000));
    EXPECT_EQ(search.FindIn(items), 3);
    EXPECT_TRUE(search.Type(QChar(0x401), 20001));
    // A control character is refused, and so is U+04E8, a Cyrillic letter outside the Russian
    // alphabet.
    EXPECT_FALSE(search.Type(QChar(0x1F), 20002));
    EXPECT_FALSE(search.Type(QChar(0x4E8), 20003));
    // Keys sharing one time stamp cannot time out between each other, so the text grows until the
    // length cap stops it.
    for (int i = 0; i < 40; ++i)
        search.Type('x', 30000);
    EXPECT_EQ(search.Text().size(), TIncrementalSearch::maxLength);
}

class InplaceEditor : public GridFixture
{
protected:
    TDBXGridInplaceEdit &OpenEditor(Col col)
    {
        grid.resize(800, 200);
        grid.show();
        grid.setFocus();
        // The column has to be selected before edit(), which opens the editor on whatever index is
        // current. The fixture left the dataset on record 1, so that is the row being edited.
        grid.SetSelectedIndex(col);
        grid.edit(grid.currentIndex());
        auto *edit = dynamic_cast<TDBXGridInplaceEdit *>(grid.InplaceEditor());
        EXPECT_NE(edit, nullptr);
        return *edit;
    }
};

TEST_F(InplaceEditor, PickListDropsDownAndWritesTheStoredValue)
{
    TDBXGridInplaceEdit &edit = OpenEditor(cKind);
    EXPECT_EQ(edit.EditStyle(), esPickList);
    EXPECT_EQ(edit.text(), "Two");
    QTest::keyClick(&edit, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(edit.ListVisible());
    // The row height is the list font's height but at least 11, so the expected value is computed
    // the same way instead of being fixed to one font.
    EXPECT_EQ(edit.PickList()->height(), PickListHeight(2, 7, std::max(11, edit.PickList()->fontMetrics().height())));
    EXPECT_EQ(edit.PickList()->currentRow(), 1);
    QTest::keyClick(&edit, Qt::Key_Up);
    // Up has already moved the list to One, yet Escape must close it without writing, so the field
    // keeps 2.
    QTest::keyClick(&edit, Qt::Key_Escape);
    EXPECT_FALSE(edit.ListVisible());
    EXPECT_EQ(data.FieldByName("KIND").AsString(), "2");
    QTest::keyClick(&edit, Qt::Key_Down, Qt::AltModifier);
    QTest::keyClick(&edit, Qt::Key_Up);
    QTest::keyClick(&edit, Qt::Key_Return);
    EXPECT_FALSE(edit.ListVisible());
    EXPECT_EQ(data.FieldByName("KIND").AsString(), "1");
    // Return writes the stored value 1 into the record but does not post it; the dataset stays in
    // edit state.
    EXPECT_EQ(data.State(), dsEdit);
    EXPECT_EQ(edit.text(), "One");
}

// Sends a mouse event to the editor as Qt does while the button pressed on it is held.
void SendHeldMouse(TDBXGridInplaceEdit &edit, QEvent::Type type, const QPoint &globalPos)
{
    const QPoint local = edit.mapFromGlobal(globalPos);
    // A move changes no button but reports the left one as held; a release names the left button
    // as the one changing, with none still held.
    const Qt::MouseButtons held = type == QEvent::MouseMove ? Qt::LeftButton : Qt::NoButton;
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, local, globalPos, button, held, Qt::NoModifier);
    QApplication::sendEvent(&edit, &event);
}

TEST_F(InplaceEditor, DraggingFromTheButtonIntoTheListPicksOnRelease)
{
    TDBXGridInplaceEdit &edit = OpenEditor(cKind);
    const QPoint buttonOnScreen = edit.mapToGlobal(edit.ButtonRect().center());
    SendHeldMouse(edit, QEvent::MouseButtonPress, buttonOnScreen);
    ASSERT_TRUE(edit.ListVisible());
    TDBXPopupListbox &list = *edit.PickList();
    // Item rectangles are in viewport coordinates, so the viewport does the mapping; mapping from
    // the list itself would be off by its frame.
    const QPoint firstItem = list.viewport()->mapToGlobal(list.visualItemRect(list.item(0)).center());
    SendHeldMouse(edit, QEvent::MouseMove, firstItem);
    EXPECT_EQ(list.currentRow(), 0);
    SendHeldMouse(edit, QEvent::MouseButtonRelease, firstItem);
    EXPECT_FALSE(edit.ListVisible());
    EXPECT_EQ(data.FieldByName("KIND").AsString(), "1");
    EXPECT_EQ(edit.text(), "One");

    // Into the list, then out of it: the release closes the list with nothing chosen.
    SendHeldMouse(edit, QEvent::MouseButtonPress, buttonOnScreen);
    ASSERT_TRUE(edit.ListVisible());
    const QPoint secondItem = list.viewport()->mapToGlobal(list.visualItemRect(list.item(1)).center());
    SendHeldMouse(edit, QEvent::MouseMove, secondItem);
    const QPoint farAway = list.mapToGlobal(QPoint(list.width() + 200, list.height() + 200));
    SendHeldMouse(edit, QEvent::MouseMove, farAway);
    SendHeldMouse(edit, QEvent::MouseButtonRelease, farAway);
    EXPECT_FALSE(edit.ListVisible());
    EXPECT_EQ(data.FieldByName("KIND").AsString(), "1");

    // A press and release on the button alone leaves the list open.
    SendHeldMouse(edit, QEvent::MouseButtonPress, buttonOnScreen);
    SendHeldMouse(edit, QEvent::MouseButtonRelease, buttonOnScreen);
    EXPECT_TRUE(edit.ListVisible());
}

TEST_F(InplaceEditor, LookupColumnUsesTheDataListAndFallsBackWhenClosed)
{
    TDBXGridInplaceEdit &edit = OpenEditor(cRoad);
    EXPECT_EQ(edit.EditStyle(), esDataList);
    EXPECT_TRUE(edit.isReadOnly());
    QTest::keyClick(&edit, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(edit.ListVisible());
    EXPECT_EQ(edit.DataList()->count(), 2);
    EXPECT_EQ(edit.DataList()->item(1)->text(), "Кольцевая");
    // Row 1 of the list is the road with key 20. Choosing it stores the key in ROAD, which held
    // 10, and not the name shown.
    edit.DataList()->setCurrentRow(1);
    QTest::keyClick(&edit, Qt::Key_Return);
    EXPECT_EQ(data.FieldByName("ROAD").AsInteger(), 20);
    // A lookup dataset that goes away under an open list closes the list.
    QTest::keyClick(&edit, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(edit.ListVisible());
    roads.Close();
    EXPECT_FALSE(edit.ListVisible());
    // With the lookup dataset closed and no pick list on this column, choosing the style again has
    // only the simple editor left.
    edit.UpdateContents();
    EXPECT_EQ(edit.EditStyle(), esSimple);
}

TEST_F(InplaceEditor, CtrlEnterInAnEllipsisCellClicksTheButton)
{
    Column(cId).SetButtonStyle(cbsEllipsis);
    int clicks = 0;
    grid.OnEditButtonClick = [&] { ++clicks; };
    TDBXGridInplaceEdit &edit = OpenEditor(cId);
    EXPECT_EQ(edit.EditStyle(), esEllipsis);
    const QString before = edit.text();
    QTest::keyClick(&edit, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(edit.text(), before);
}

} // namespace
