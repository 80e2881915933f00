/*
 * Checks a property tree that shows the current record of a dataset, from row building to writing
 * edits back. The fixture opens a table and connects it to the tree through a data source, but
 * leaves the tree unshown so that a test can prepare items or move the record first. Tests then
 * find rows by the position of their browser item, change a row's value and call DoPropertyChange
 * as the tree would after an edit. Results are read from the dataset, its state and the rebuilt
 * rows.
 */
#include "library/browsers/tests/fields/BrowserDataFixture.h"

#include "library/browsers/tree/DBPropertyTree.h"
#include "library/browsers/tree/RecordProperties.h"
#include "library/trees/kinds/BooleanKind.h"
#include "library/trees/kinds/ChoiceKind.h"
#include "library/trees/kinds/MultirowKinds.h"
#include "library/trees/kinds/NumberKinds.h"
#include "library/trees/kinds/TextKinds.h"
#include "platform/base/Application.h"
#include "platform/data/dataset/DataSet.h"

namespace {

class DBPropertyTreeTest : public BrowserDataFixture
{
protected:
    DBPropertyTreeTest()
    {
        dataSet->Open();
        source.SetDataSet(dataSet.get());
        tree.SetDataSource(&source);
        tree.resize(400, 300);
    }

    // A separator takes the text as its heading and gets no field name. Other items get a
    // lower-case display name, so a test can tell a label ("id") from the field name ("ID").
    TBrowserItem &AddItem(const QString &field, TBrowserFieldView view, bool visible = true)
    {
        TBrowserItem &item = view == fvSeparator ? items.AddSeparator(field) : items.Add();
        if (view != fvSeparator) {
            item.FieldName = field;
            item.DisplayName = field.toLower();
            item.FieldView = view;
        }
        item.Visible = visible;
        return item;
    }

    // Separators and items of every kind the rows are made for.
    void AddAllKinds()
    {
        // The tests address rows by position in this list, hidden items and separators included:
        // ID is 1, NAME 2, LENGTH 4, FLAG 6, KIND 7, NOTE 8 and PIC 9. Inserting an item shifts
        // the numbers after it.
        AddItem(QStringLiteral("Основные"), fvSeparator);
        AddItem(QStringLiteral("ID"), fvInteger);
        AddItem(QStringLiteral("NAME"), fvString);
        AddItem(QStringLiteral("Скрытые"), fvSeparator, false);
        AddItem(QStringLiteral("LENGTH"), fvFloat, false);
        AddItem(QStringLiteral("Прочие"), fvSeparator);
        AddItem(QStringLiteral("FLAG"), fvCheck);
        TBrowserItem &kind = AddItem(QStringLiteral("KIND"), fvDropDownList);
        kind.RadioItems = QStringList{QStringLiteral("Один"), QStringLiteral("Два"), QStringLiteral("Три")};
        kind.RadioValues = QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
        AddItem(QStringLiteral("NOTE"), fvMemo);
        AddItem(QStringLiteral("PIC"), fvImage);
        // This lookup and the unknown field below are expected to produce no row, so "Прочие" has
        // four children and not six.
        AddItem(QStringLiteral("ROAD"), fvLookup);
        AddItem(QStringLiteral("NO_SUCH"), fvString);
    }

    void Show()
    {
        tree.SetBrowserItems(items);
        tree.show();
    }

    // The row of a field item, by its place in the item list.
    TProperty *RowOfItem(int index) const
    {
        // Field rows carry a marker in Ids[0] and the item's position in Ids[2], so headings never
        // match. The result is null when the item has no row, for instance while it is hidden.
        return tree.Properties()->FindProperty(
            [index](TProperty *row, void *) { return row->Ids[0] == DBFieldPropertyId() && row->Ids[2] == index; },
            nullptr, true);
    }

    static QStringList Names(const TProperties *list)
    {
        QStringList names;
        for (int i = 0; list && i < list->GetCount(); ++i)
            names << list->GetItem(i)->Name();
        return names;
    }

    // Members are destroyed in reverse order, so the tree goes first, then the items, the source
    // and the dataset it was reading.
    std::unique_ptr<TableDataSet> dataSet = NewMainDataSet();
    TDataSource source;
    TBrowserItems items;
    TDBPropertyTree tree;
};

// Rows need a created window and an open dataset together. Setting items before show leaves the
// tree empty, showing it builds the two visible headings, and closing the dataset clears them
// through the data link.
TEST_F(DBPropertyTreeTest, StaysEmptyWithoutWindowDataSourceOrOpenDataset)
{
    AddAllKinds();
    tree.SetBrowserItems(items);
    EXPECT_EQ(tree.Properties()->GetCount(), 0);
    tree.show();
    EXPECT_EQ(tree.Properties()->GetCount(), 2);
    dataSet->Close();
    EXPECT_EQ(tree.Properties()->GetCount(), 0);
    tree.SetDataSource(nullptr);
    EXPECT_FALSE(PostRecordProperty(nullptr, nullptr, items, false));
}

TEST_F(DBPropertyTreeTest, RowsNestUnderHeadingsAndHiddenItemsShowOnlyWhenAsked)
{
    AddAllKinds();
    Show();
    const TProperties &top = *tree.Properties();
    EXPECT_EQ(Names(&top), (QStringList{QStringLiteral("Основные"), QStringLiteral("Прочие")}));
    EXPECT_EQ(Names(top.GetItem(0)->Children()), (QStringList{QStringLiteral("id"), QStringLiteral("name")}));
    EXPECT_EQ(Names(top.GetItem(1)->Children()),
              (QStringList{QStringLiteral("flag"), QStringLiteral("kind"), QStringLiteral("note"), QStringLiteral("pic")}));
    EXPECT_NE(dynamic_cast<TPropertyInteger *>(RowOfItem(1)), nullptr);
    EXPECT_NE(dynamic_cast<TPropertyIntCombo *>(RowOfItem(7)), nullptr);
    EXPECT_NE(dynamic_cast<TPropertyMemo *>(RowOfItem(8)), nullptr);
    // The choice index is the position of the stored value in RadioValues: a stored "1" gives 0.
    EXPECT_EQ(dynamic_cast<TPropertyIntCombo *>(RowOfItem(7))->ItemIndex(), 0);

    tree.SetShowHiddenItems(true);
    EXPECT_EQ(Names(tree.Properties()),
              (QStringList{QStringLiteral("Основные"), QStringLiteral("Скрытые"), QStringLiteral("Прочие")}));
    // Setting the style does not rebuild the rows, so the old label must still be there until the
    // explicit refresh.
    tree.SetLabelStyle(lsPhysicalLogical);
    EXPECT_EQ(RowOfItem(1)->Name(), QStringLiteral("id"));
    tree.RefreshProperties();
    EXPECT_EQ(RowOfItem(1)->Name(), QStringLiteral("ID (id)"));
}

// With no items of its own the tree shows defaults made from the dataset, one row for each of its
// eight fields. They are kept apart from the own list, whose count must stay 0.
TEST_F(DBPropertyTreeTest, EmptyItemsShowEveryFieldInOrderWithoutHeadings)
{
    tree.show();
    EXPECT_EQ(Names(tree.Properties()).size(), 8);
    EXPECT_EQ(RowOfItem(0)->GetIndex(), 0);
    EXPECT_EQ(RowOfItem(7)->GetIndex(), 7);
    EXPECT_EQ(tree.BrowserItems().GetCount(), 0);
}

// The last record has null FLAG and KIND: the check box goes to its mixed state and the choice has
// index -1. The record before it has a null LENGTH, which is a hidden item and so has no row until
// hidden items are shown.
TEST_F(DBPropertyTreeTest, NullFieldsShowNoValueAndGreyedCheckBoxes)
{
    AddAllKinds();
    dataSet->Last();
    Show();
    EXPECT_EQ(dynamic_cast<TPropertyBoolean *>(RowOfItem(6))->State(), TPropertyBoolean::Mixed);
    EXPECT_EQ(dynamic_cast<TPropertyIntCombo *>(RowOfItem(7))->ItemIndex(), -1);
    dataSet->Prior();
    EXPECT_TRUE(dynamic_cast<TPropertyDouble *>(RowOfItem(4)) == nullptr);
    tree.SetShowHiddenItems(true);
    EXPECT_TRUE(dynamic_cast<TPropertyDouble *>(RowOfItem(4))->None());
}

TEST_F(DBPropertyTreeTest, RowsAreReadOnlyUnlessTreeDatasetAndFieldAllowEditing)
{
    AddAllKinds();
    Show();
    EXPECT_FALSE(RowOfItem(1)->IsReadOnly());
    tree.SetReadOnly(true);
    EXPECT_TRUE(RowOfItem(1)->IsReadOnly());
    tree.SetReadOnly(false);
    // A change made on the field or the table does not go through the tree's setters, so the test
    // refreshes the rows itself. Locking ID must leave NAME editable, while a read-only table
    // locks NAME too.
    dataSet->FieldByName(QStringLiteral("ID")).SetReadOnly(true);
    tree.RefreshProperties();
    EXPECT_TRUE(RowOfItem(1)->IsReadOnly());
    EXPECT_FALSE(RowOfItem(2)->IsReadOnly());
    dataSet->ReadOnlyTable = true;
    tree.RefreshProperties();
    EXPECT_TRUE(RowOfItem(2)->IsReadOnly());
}

TEST_F(DBPropertyTreeTest, AChoiceWritesTheStoredValueAndAutoPostPostsAtOnce)
{
    AddAllKinds();
    Show();
    auto *kind = dynamic_cast<TPropertyIntCombo *>(RowOfItem(7));
    // Index 2 selects the third entry, so "3" from RadioValues is written and not the index or the
    // caption. Without AutoPost the dataset stays in edit state.
    kind->SetItemIndex(2);
    tree.DoPropertyChange(kind, false);
    EXPECT_EQ(dataSet->State(), dsEdit);
    EXPECT_EQ(dataSet->FieldByName(QStringLiteral("KIND")).AsString(), QStringLiteral("3"));
    dataSet->Cancel();

    tree.SetAutoPost(true);
    // The row is looked up after Cancel because a refresh replaces the rows, and a pointer taken
    // earlier might no longer belong to the tree.
    auto *name = dynamic_cast<TPropertyText *>(RowOfItem(2));
    name->SetValue(QStringLiteral("Новое"));
    tree.DoPropertyChange(name, false);
    EXPECT_EQ(dataSet->State(), dsBrowse);
    EXPECT_EQ(dataSet->FieldByName(QStringLiteral("NAME")).AsString(), QStringLiteral("Новое"));
    EXPECT_FALSE(tree.Posting());
}

TEST_F(DBPropertyTreeTest, ClearedNumberAndEmptyPictureRowsWriteNull)
{
    AddAllKinds();
    Show();
    auto *id = dynamic_cast<TPropertyInteger *>(RowOfItem(1));
    // A cleared number must reach the field as null and not as 0.
    id->SetNone(true);
    tree.DoPropertyChange(id, false);
    EXPECT_TRUE(dataSet->FieldByName(QStringLiteral("ID")).IsNull());
    auto *picture = dynamic_cast<TPropertyPicture *>(RowOfItem(9));
    ASSERT_FALSE(picture->Picture().isNull());
    picture->SetPicture(QImage());
    tree.DoPropertyChange(picture, false);
    EXPECT_TRUE(dataSet->FieldByName(QStringLiteral("PIC")).IsNull());
    QImage red(3, 3, QImage::Format_RGB32);
    red.fill(Qt::red);
    picture->SetPicture(red);
    // Called directly to see the result: true for a row bound to a field, false for a heading,
    // which has nothing to write.
    EXPECT_TRUE(PostRecordProperty(dataSet.get(), picture, tree.BrowserItems(), false));
    EXPECT_FALSE(PostRecordProperty(dataSet.get(), tree.Properties()->GetItem(0), tree.BrowserItems(), false));
    // The length is given because the literal contains zero bytes, at which a plain C string would
    // end.
    EXPECT_EQ(dataSet->FieldByName(QStringLiteral("PIC")).Value().toByteArray().left(4), QByteArray("\x01\x00\x00\x01", 4));
}

TEST_F(DBPropertyTreeTest, WriteBackErrorsGoToTheApplicationsHandler)
{
    // Showing the numeric ID as a string gives it a text row, which accepts input that the field
    // then rejects.
    AddItem(QStringLiteral("ID"), fvString);
    Show();
    QString caught;
    Application()->OnException = [&](QObject *, const Exception &error) { caught = error.Message(); };
    auto *id = dynamic_cast<TPropertyText *>(RowOfItem(0));
    id->SetValue(QStringLiteral("не число"));
    tree.DoPropertyChange(id, false);
    // The handler captures a local variable by reference, so it must be removed before the test
    // returns.
    Application()->OnException = nullptr;
    EXPECT_FALSE(caught.isEmpty());
    // The posting flag must be cleared even though the write failed, or the tree would ignore
    // every later refresh.
    EXPECT_FALSE(tree.Posting());
}

TEST_F(DBPropertyTreeTest, ScrollingRebuildsTheRowsAndKeepsTheSelectedItem)
{
    AddAllKinds();
    Show();
    tree.SelectProperty(RowOfItem(2));
    dataSet->Next();
    ASSERT_NE(tree.GetSelectedProperty(), nullptr);
    // The selection is compared by item position, since the row selected before scrolling has been
    // replaced by a new object.
    EXPECT_EQ(tree.GetSelectedProperty()->Ids[2], 2);
    EXPECT_EQ(dynamic_cast<TPropertyInteger *>(RowOfItem(1))->Value(), 2);
}

} // namespace
