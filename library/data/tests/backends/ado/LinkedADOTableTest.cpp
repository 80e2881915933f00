/*
 * Exercises an ADO table definition over a SQLite file whose one table is roads. Definitions are
 * made in two ways: directly through the database's folder, or through SelectItems, where a scoped
 * runner answers the dialog in place of a user. The tests then check that settings survive a save
 * and reload, that row order and master-detail links act on the data sets a definition creates,
 * and that a cancelled selection adds nothing.
 */
#include "library/data/backends/BackEndStartup.h"
#include "library/data/backends/ado/LinkedADODatabase.h"
#include "library/data/backends/ado/LinkedADOTable.h"
#include "library/data/dialogs/DialogRunner.h"
#include "library/data/items/ItemNamePort.h"
#include "library/data/documents/DatabaseInterface.h"
#include "library/data/items/LinkedDatabaseFolder.h"
#include "library/data/tests/SqliteFile.h"
#include "library/data/tests/TestBackEnd.h"
#include "platform/data/dataset/DataSet.h"
#include "platform/data/dataset/DataSource.h"

#include <QDialog>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

class LinkedADOTableTest : public ::testing::Test
{
protected:
    // Builds a new document and database for each test, while the back ends are registered once
    // per process through the static below.
    void SetUp() override
    {
        EnsureTestLayer();
        static const bool registered = [] {
            RegisterDataBackEnds();
            return true;
        }();
        (void)registered;
        database = new TLinkedADODatabase(document);
        database->SetConnectionString(file.ConnectionString());
    }

    // Adds a table definition to the folder and names its table. The folder's item is returned as
    // a borrowed pointer, and the cast relies on AddItem making the class it was given.
    TLinkedADOTable *NewTable(const QString &name)
    {
        auto *table = static_cast<TLinkedADOTable *>(database->Items().AddItem(TLinkedADOTable::Class()));
        table->TableName = name;
        return table;
    }

    // Reads one field from first row to last and leaves the data set at its end.
    static QStringList Column(TDataSet &dataSet, const QString &field)
    {
        QStringList values;
        for (dataSet.First(); !dataSet.Eof(); dataSet.Next())
            values.append(dataSet.FieldByName(field).AsString());
        return values;
    }

    // Declared before the document so that it is destroyed after it: the database file outlives
    // the objects that use it.
    SqliteFile file;
    TDatabaseInterface document;
    TLinkedADODatabase *database = nullptr;
};

TEST_F(LinkedADOTableTest, SettingsSurviveSaveAndReloadAndReadOnlyForbidsEdits)
{
    TLinkedADOTable *table = NewTable(QStringLiteral("roads"));
    // Both flags are set to true so that the checks after loading compare values that were
    // deliberately stored.
    table->ReadOnly = true;
    table->TableDirect = true;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.gdi"));
    document.SaveAs(path);

    auto reloaded = TDatabaseInterface::CreateFromFile(path);
    auto *back = dynamic_cast<TLinkedADOTable *>(reloaded->GetDatabase(0)->Items().GetItem(0));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->TableName, QStringLiteral("roads"));
    EXPECT_TRUE(back->ReadOnly);
    EXPECT_TRUE(back->TableDirect);
    std::unique_ptr<TDataSet> live(back->CreateDataset(nullptr, false));
    ASSERT_NE(live, nullptr) << back->ErrorText().toStdString();
    EXPECT_EQ(live->RecordCount(), 3);
    // ReadOnly on the definition has to reach the data set: the rows can be read, but CanModify
    // answers false.
    EXPECT_FALSE(live->CanModify());
    QStringList names;
    back->FillTableNames(names);
    EXPECT_EQ(names, QStringList{QStringLiteral("roads")});
}

TEST_F(LinkedADOTableTest, IndexFieldNamesOrderTheRowsAndADetailFollowsItsMaster)
{
    TLinkedADOTable *table = NewTable(QStringLiteral("roads"));
    std::unique_ptr<TDataSet> master(table->CreateDataset(nullptr, false));
    ASSERT_NE(master, nullptr) << table->ErrorText().toStdString();
    // Ordering goes through the definition, which applies it to the data set it is handed. Open
    // follows each change before rows are read.
    table->SetIndexFieldNames(*master, QStringLiteral("name"));
    master->Open();
    EXPECT_EQ(Column(*master, QStringLiteral("id")), (QStringList{"1", "2", "3"}));
    table->SetIndexFieldNames(*master, QStringLiteral("id"));
    master->Open();

    TDataSource source;
    // The detail does not know the master directly. It follows the data source, so the source
    // needs its data set before the link is made.
    source.SetDataSet(master.get());
    std::unique_ptr<TDataSet> detail(table->CreateDataset(nullptr, false));
    ASSERT_NE(detail, nullptr);
    // Links the detail's id to the master's id, so the detail shows the rows whose id equals that
    // of the master's current row.
    table->LinkMaster(*detail, &source, QStringLiteral("id"), QStringLiteral("id"));
    detail->Open();
    // First and then Next puts the master on id 2, so the detail holds just М-2. Moving to the
    // last row, id 3, changes the detail to М-3 without opening it again.
    master->First();
    master->Next();
    EXPECT_EQ(Column(*detail, QStringLiteral("name")), QStringList{QStringLiteral("М-2")});
    master->Last();
    EXPECT_EQ(Column(*detail, QStringLiteral("name")), QStringList{QStringLiteral("М-3")});
}

TEST_F(LinkedADOTableTest, SelectItemsMakesATableDefinitionPerChosenName)
{
    // The normalizer is registered globally, not per database, so it stays in force until another
    // replaces it.
    RegisterItemNameNormalizer([](const QString &name) { return name.toUpper(); });
    int tabs = 0;
    // The runner works on the dialog's widgets by object name, so renaming a widget makes
    // findChild return null here. It captures tabs by reference, which is why tabs is declared
    // before the scope.
    DataDialogRunnerScope scope([&tabs](QDialog &dialog) {
        tabs = dialog.findChild<QTabBar *>(QStringLiteral("TabControl"))->count();
        auto *list = dialog.findChild<QListWidget *>(QStringLiteral("ListView"));
        list->item(0)->setSelected(true);
        dialog.findChild<QPushButton *>(QStringLiteral("ButtonOk"))->click();
        return dialog.result();
    });
    const bool chosen = database->SelectItems(database->Items());
    // Removed before the first ASSERT, since a failed ASSERT returns from the test at once and
    // would leave the upper-casing in place for later tests.
    RegisterItemNameNormalizer({});
    EXPECT_TRUE(chosen);
    EXPECT_GE(tabs, 1);
    ASSERT_EQ(database->Items().GetCount(), 1);
    auto *table = dynamic_cast<TLinkedADOTable *>(database->Items().GetItem(0));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->TableName, QStringLiteral("roads"));
    // The normalizer shapes the item's display name alone: TableName stays roads, as the database
    // spells it, while Name becomes ROADS.
    EXPECT_EQ(table->Name(), QStringLiteral("ROADS"));
}

TEST_F(LinkedADOTableTest, CancellingTheSelectionMakesNothing)
{
    // Answers Rejected without touching the dialog. SelectItems has to report false and leave the
    // folder empty.
    DataDialogRunnerScope scope([](QDialog &) { return int(QDialog::Rejected); });
    EXPECT_FALSE(database->SelectItems(database->Items()));
    EXPECT_EQ(database->Items().GetCount(), 0);
}

} // namespace
