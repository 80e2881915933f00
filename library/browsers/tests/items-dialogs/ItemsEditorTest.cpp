/*
 * Tests the editor for a whole list of items together with the smaller dialogs around it:
 * calculated fields, separators and the choice of fields. Some tests run the editor as a dialog to
 * see whether the caller's items change; others build the form directly, fill its items and
 * trigger its actions. In the second style the lists must be refilled by hand after the items are
 * changed from outside. Nested dialogs are answered by the runner scope alive at that moment.
 */
#include "library/browsers/items-dialogs/BrowserItemsForm.h"
#include "library/browsers/items-dialogs/CalcFieldForm.h"
#include "library/browsers/items-dialogs/InstallItemDialogs.h"
#include "library/browsers/items-dialogs/ItemDialogRunner.h"
#include "library/browsers/items/BrowserItems.h"
#include "library/browsers/items/BrowserItemsOwner.h"
#include "library/controls/edits/IntegerEdit.h"
#include "library/core/storage/Storage.h"
#include "platform/data/dataset/DataSet.h"
#include "platform/data/fields/FieldType.h"
#include "platform/testing/TemporaryRegistry.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// The test reads the indent from the tree entries under this role, so the number must stay equal
// to the one the form stores it under.
constexpr int IndentRole = Qt::UserRole + 1;

void Trigger(QWidget &form, const char *action)
{
    form.findChild<QAction *>(QLatin1String(action))->trigger();
}

QTreeWidget &List(QWidget &form, const char *name)
{
    return *form.findChild<QTreeWidget *>(QLatin1String(name));
}

QStringList Captions(QTreeWidget &list)
{
    QStringList captions;
    for (int i = 0; i < list.topLevelItemCount(); ++i)
        captions.append(list.topLevelItem(i)->text(0));
    return captions;
}

// Gives the index of the selected entry, or -1 when there is none; with several selected it
// reports just one of them.
int Selected(QTreeWidget &list)
{
    const auto selected = list.selectedItems();
    return selected.isEmpty() ? -1 : list.indexOfTopLevelItem(selected.front());
}

void SelectEntry(QTreeWidget &list, int index)
{
    // Clearing first leaves exactly one entry selected, whatever the selection was before.
    list.clearSelection();
    list.topLevelItem(index)->setSelected(true);
}

// Answers the calculated-field dialog with the given name, type index and expression.
bool AnswerCalcField(QWidget &dialog, const QString &name, int type, const QString &expression)
{
    // The type is a position in the combo box, not a field type constant.
    dialog.findChild<QLineEdit *>(QStringLiteral("EditName"))->setText(name);
    dialog.findChild<QComboBox *>(QStringLiteral("ComboType"))->setCurrentIndex(type);
    dialog.findChild<QLineEdit *>(QStringLiteral("EditExpression"))->setText(expression);
    return true;
}

void Fill(TBrowserItems &items)
{
    for (const char *name : {"ID", "NAME", "TOTAL"}) {
        TBrowserItem &item = items.Add();
        item.FieldName = QLatin1String(name);
        item.DisplayName = QString::fromLatin1(name).toLower();
    }
    // TOTAL is both an item and a calculated field, linked only by the name, so tests can change
    // one and watch the other.
    TCalcField &total = items.CalcFields().Add();
    total.FieldName = QStringLiteral("TOTAL");
    total.Expression = QStringLiteral("ID*2");
}

} // namespace

TEST(ItemsEditor, CancelLeavesTheCallersItemsAndOkWritesTheCopyBack)
{
    TBrowserItems items;
    Fill(items);
    // Both passes do the same work; the cancelled one must leave the caller with 3 items and 1
    // calculated field, which makes the second pass start from the same state.
    for (const bool confirm : {false, true}) {
        ItemDialogRunnerScope runner([&](QWidget &dialog) {
            if (dialog.objectName() == QStringLiteral("BrowserSeparatorForm"))
                return true;
            if (dialog.objectName() == QStringLiteral("CalcFieldPropertiesForm"))
                return AnswerCalcField(dialog, QStringLiteral("SUM2"), 1, QStringLiteral("ID+1"));
            // Deleting ID leaves NAME and TOTAL. The separator is then added at index 2, and the
            // new calculated field also brings an item of its own at index 3.
            SelectEntry(List(dialog, "ListItems"), 0);
            Trigger(dialog, "BrowserItemDelete");
            Trigger(dialog, "BrowserItemSeparator");
            Trigger(dialog, "CalcFieldAdd");
            return confirm;
        });
        EXPECT_EQ(EditBrowserItems(QString(), items, nullptr, nullptr, nullptr), confirm);
        if (!confirm) {
            EXPECT_EQ(items.GetCount(), 3);
            EXPECT_EQ(items.CalcFields().GetCount(), 1);
        }
    }
    ASSERT_EQ(items.GetCount(), 4);
    EXPECT_EQ(items.GetItem(0).FieldName, "NAME");
    EXPECT_EQ(items.GetItem(2).FieldView, fvSeparator);
    EXPECT_EQ(items.GetItem(2).DisplayName, "Разделитель");
    EXPECT_EQ(items.GetItem(3).FieldName, "SUM2");
    // The caption is derived from the field name with only its first letter kept as a capital:
    // SUM2 becomes Sum2.
    EXPECT_EQ(items.GetItem(3).DisplayName, "Sum2");
    EXPECT_EQ(items.GetItem(3).FieldView, fvInteger);
    ASSERT_EQ(items.CalcFields().GetCount(), 2);
    EXPECT_EQ(items.CalcFields().GetItem(1).Expression, "ID+1");
}

TEST(ItemsEditor, ASeparatorIndentsEveryFieldEntryAndACancelledOneLeavesNothing)
{
    TBrowserItemsForm form(nullptr, nullptr, nullptr);
    Fill(form.Items());
    // The form does not watch its items, so the list must be filled again after they are added
    // directly.
    form.FillItemList();
    QTreeWidget &list = List(form, "ListItems");
    EXPECT_EQ(list.topLevelItem(1)->data(0, IndentRole).toInt(), 0);
    {
        // The block ends this scope before the next one is created, so each trigger is answered by
        // its own callback.
        ItemDialogRunnerScope cancel([](QWidget &) { return false; });
        Trigger(form, "BrowserItemSeparator");
    }
    EXPECT_EQ(form.Items().GetCount(), 3);
    {
        ItemDialogRunnerScope confirm([](QWidget &) { return true; });
        Trigger(form, "BrowserItemSeparator");
    }
    ASSERT_EQ(list.topLevelItemCount(), 4);
    EXPECT_EQ(Selected(list), 3);
    // The separator stands last, yet the fields before it are indented as well; its mere presence
    // decides, not its position. The separator itself stays at 0.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(list.topLevelItem(i)->data(0, IndentRole).toInt(), 1) << i;
    EXPECT_EQ(list.topLevelItem(3)->data(0, IndentRole).toInt(), 0);
}

TEST(ItemsEditor, DeletingTheLastEntrySelectsTheNewLastAndTheFirstOfSeveralIsDeleted)
{
    TBrowserItemsForm form(nullptr, nullptr, nullptr);
    Fill(form.Items());
    form.FillItemList();
    QTreeWidget &list = List(form, "ListItems");
    SelectEntry(list, 2);
    Trigger(form, "BrowserItemDelete");
    EXPECT_EQ(Captions(list), QStringList({"id", "name"}));
    EXPECT_EQ(Selected(list), 1);
    // With both entries selected the action removes just the first, id. The entry left over must
    // be selected afterwards, because the next delete is triggered without choosing anything.
    list.selectAll();
    Trigger(form, "BrowserItemDelete");
    EXPECT_EQ(Captions(list), QStringList({"name"}));
    Trigger(form, "BrowserItemDelete");
    EXPECT_EQ(list.topLevelItemCount(), 0);
    EXPECT_FALSE(form.findChild<QAction *>(QStringLiteral("BrowserItemDelete"))->isEnabled());
}

TEST(ItemsEditor, RenamingACalculatedFieldRenamesTheItemsOfExactlyThatName)
{
    TBrowserItemsForm form(nullptr, nullptr, nullptr);
    Fill(form.Items());
    // This item differs from the calculated field only in case. Renaming must pass it by, so the
    // comparison of names is case-sensitive.
    form.Items().Add().FieldName = QStringLiteral("total");
    form.FillItemList();
    form.FillCalcFieldList();
    ItemDialogRunnerScope runner([](QWidget &dialog) {
        dialog.findChild<QLineEdit *>(QStringLiteral("EditName"))->setText(QStringLiteral("Sum"));
        return true;
    });
    Trigger(form, "CalcFieldEdit");
    EXPECT_EQ(form.Items().GetItem(2).FieldName, "Sum");
    EXPECT_EQ(form.Items().GetItem(3).FieldName, "total");
    EXPECT_EQ(List(form, "ListItems").topLevelItem(2)->text(1), "Sum");
    EXPECT_EQ(List(form, "ListCalcFields").topLevelItem(0)->text(0), "Sum");
    Trigger(form, "CalcFieldRemove");
    EXPECT_EQ(form.Items().CalcFields().GetCount(), 0);
    // Removing the calculated field does not remove the items that carry its name.
    EXPECT_EQ(form.Items().GetCount(), 4);
}

TEST(ItemsEditor, StoredColumnWidthsReachTheColumnsWhenTheSettingsAreRestored)
{
    // Declared before the form so that it is destroyed after it, and the settings written through
    // the form's storage stay in the temporary registry throughout.
    TemporaryRegistry registry;
    TBrowserItemsForm form(nullptr, nullptr, nullptr);
    form.Storage().WriteInteger(QStringLiteral("BrowserItemsColumnWidth1"), 210);
    form.Storage().WriteInteger(QStringLiteral("BrowserItemsColumnWidth2"), 77);
    form.Storage().WriteInteger(QStringLiteral("CalcFieldsColumnWidth1"), 66);
    form.Storage().WriteInteger(QStringLiteral("CalcFieldsColumnWidth2"), 155);
    // Writing the values does not touch the columns; they take effect at Restore. The numbers in
    // the names count from 1, so width 1 belongs to column 0.
    form.Storage().Restore();
    EXPECT_EQ(List(form, "ListItems").columnWidth(0), 210);
    EXPECT_EQ(List(form, "ListItems").columnWidth(1), 77);
    EXPECT_EQ(List(form, "ListCalcFields").columnWidth(0), 66);
    EXPECT_EQ(List(form, "ListCalcFields").columnWidth(1), 155);
}

TEST(CalcFieldDialog, ATypeOutsideTheTableShowsStringAndIsStoredAsString)
{
    TCalcField field;
    field.FieldName = QStringLiteral("BIG");
    // The dialog's table has no entry for ftLargeint, so it falls back to the string entry at
    // index 0. Confirming then replaces the stored type.
    field.DataType = std::uint8_t(ftLargeint);
    field.FieldSize = 12;
    ItemDialogRunnerScope runner([](QWidget &dialog) {
        auto *type = dialog.findChild<QComboBox *>(QStringLiteral("ComboType"));
        EXPECT_EQ(type->currentText(), "Строка");
        EXPECT_TRUE(dialog.findChild<TIntegerEdit *>(QStringLiteral("EditSize"))->Enabled());
        // Type 5 has no size and disables the box, but switching there and back must not lose the
        // 12 entered before.
        type->setCurrentIndex(5);
        EXPECT_FALSE(dialog.findChild<TIntegerEdit *>(QStringLiteral("EditSize"))->Enabled());
        type->setCurrentIndex(0);
        return true;
    });
    EXPECT_TRUE(EditCalcField(field));
    EXPECT_EQ(field.DataType, std::uint8_t(ftString));
    EXPECT_EQ(field.FieldSize, 12);
}

namespace {

// Serves as a bare carrier of field definitions: it has no cursor to open, which is enough for a
// dialog that only reads the list of fields.
class FieldsOnly : public TDataSet
{
protected:
    std::unique_ptr<TRecordCursor> OpenCursor() override { return nullptr; }
};

// Gives the items a source dataset and counts the rebuilds they ask for; the other callbacks do
// nothing.
class OwnerStub : public IBrowserItemsOwner
{
public:
    TDataSet *dataSet = nullptr;
    int rebuilt = 0;
    TDataSet *SourceDataSet() override { return dataSet; }
    void ReadSourceValues(const TGUID &, std::int32_t, std::int32_t, const QStringList &,
                          std::vector<QStringList> &) override {}
    void ItemsChanged() override {}
    void Rebuild() override { ++rebuilt; }
};

} // namespace

TEST(FieldChoiceDialog, TheInstalledDialogAddsTheChosenFieldsInOrder)
{
    InstallBrowserItemsDialogs();
    FieldsOnly dataSet;
    for (const char *name : {"A", "B", "C", "D"})
        (new TField(QLatin1String(name), ftInteger, 0))->SetDataSet(&dataSet);
    OwnerStub owner;
    owner.dataSet = &dataSet;
    TBrowserItems items(&owner);
    // B already has an item, so only A, C and D are offered, all selected in advance. Index 1 of
    // that list is C, and deselecting it leaves A and D to be added behind B.
    items.Add().FieldName = QStringLiteral("B");
    QStringList offered;
    ItemDialogRunnerScope runner([&](QWidget &dialog) {
        auto *list = dialog.findChild<QListWidget *>(QStringLiteral("ListFields"));
        for (int i = 0; i < list->count(); ++i)
            offered.append(list->item(i)->text() + (list->item(i)->isSelected() ? "+" : "-"));
        list->item(1)->setSelected(false);
        return true;
    });
    items.AddFieldsDialog();
    UninstallBrowserItemsDialogs();
    EXPECT_EQ(offered, QStringList({"A+", "C+", "D+"}));
    ASSERT_EQ(items.GetCount(), 3);
    EXPECT_EQ(items.GetItem(1).FieldName, "A");
    EXPECT_EQ(items.GetItem(2).FieldName, "D");
    // Two fields were added, but the owner is asked to rebuild once for the whole batch.
    EXPECT_EQ(owner.rebuilt, 1);
}

TEST(SeparatorDialog, OkMakesASeparatorOfTheTextAndVisibility)
{
    InstallBrowserItemsDialogs();
    TBrowserItems items;
    TBrowserItem &item = items.AddSeparator(QStringLiteral("Раздел"));
    for (const bool confirm : {false, true}) {
        ItemDialogRunnerScope runner([&](QWidget &dialog) {
            // Checked in both passes: after the cancelled one the caption must still be the first
            // text, although the edit box had been changed.
            EXPECT_EQ(dialog.findChild<QLineEdit *>(QStringLiteral("EditCaption"))->text(), "Раздел");
            dialog.findChild<QLineEdit *>(QStringLiteral("EditCaption"))->setText(QStringLiteral("Другой"));
            dialog.findChild<QCheckBox *>(QStringLiteral("CheckVisible"))->setChecked(false);
            return confirm;
        });
        EXPECT_EQ(item.Edit(nullptr), confirm);
        EXPECT_EQ(item.Visible, !confirm);
    }
    UninstallBrowserItemsDialogs();
    EXPECT_EQ(item.DisplayName, "Другой");
}
