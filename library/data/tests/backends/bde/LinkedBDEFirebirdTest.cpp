/*
 * Runs BDE definitions against a real Firebird file, reached through an alias. SetUp writes the
 * alias into a registry redirected to temporary directories and attaches a holder that answers the
 * login, so a connection opens when a listing or a data set needs it. The tests list tables and
 * procedures, create definitions through the scripted selection dialog, and open data sets to
 * compare rows. They also separate what is derived from the database, a procedure's parameters,
 * from what is derived from text alone, a query's parameters.
 */
#include "library/data/backends/BackEndStartup.h"
#include "library/data/backends/bde/LinkedBDEDatabase.h"
#include "library/data/backends/bde/LinkedBDEQuery.h"
#include "library/data/backends/bde/LinkedBDEStoredProc.h"
#include "library/data/backends/bde/LinkedBDETable.h"
#include "library/data/dialogs/DialogRunner.h"
#include "library/data/documents/DatabaseInterface.h"
#include "library/data/items/ItemNamePort.h"
#include "library/data/items/LinkedDatabaseFolder.h"
#include "library/data/params/LinkedParams.h"
#include "library/data/registry/DatabaseInterfaceHolder.h"
#include "library/data/tests/FirebirdFile.h"
#include "library/data/tests/TestBackEnd.h"
#include "platform/data/dataset/DataSet.h"
#include "platform/registry/Registry.h"

#include <QDialog>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Supplies the login of the Firebird test file and marks the request as handled, so no login
// dialog is needed.
class FirebirdLoginHolder : public TDatabaseInterfaceHolder
{
public:
    void LoginDatabase(const QString &, QString &userName, QString &password, bool &handled) override
    {
        userName = FirebirdFile::user;
        password = FirebirdFile::password;
        handled = true;
    }
};

// A Firebird file reached through the alias ROADS with the driver INTRBASE; the holder
// answers the login.
class LinkedBDEFirebirdTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnsureTestLayer();
        static const bool registered = [] {
            RegisterDataBackEnds();
            return true;
        }();
        (void)registered;
        // Both registry roots are redirected to temporary directories before any key is opened.
        // Without this the alias would be written to the real registry of the account running the
        // tests, and existing aliases could affect the results.
        SetRegistryRoot(RegistryHive::CurrentUser, user.path());
        SetRegistryRoot(RegistryHive::LocalMachine, machine.path());
        TRegistry registry(RegistryHive::CurrentUser);
        // The second argument lets the key be created, since the redirected registry starts out
        // empty. If this ASSERT fails, SetUp returns early with database still null, and the test
        // body does not run.
        ASSERT_TRUE(registry.OpenKey(QStringLiteral("\\Software\\Corvanith\\Aliases\\ROADS"), true));
        registry.WriteString(QStringLiteral("Driver"), QStringLiteral("INTRBASE"));
        // SERVER NAME carries the path of the database file itself; the alias has no other value
        // that says where the data lies.
        registry.WriteString(QStringLiteral("SERVER NAME"), firebird.Path());
        document.SetHolder(&holder);
        database = new TLinkedBDEDatabase(document);
        // Only the alias is given: the driver and the file come from the registry key written
        // above, which therefore has to exist before the first connection.
        database->SetAliasName(QStringLiteral("ROADS"));
        database->SetLoginPrompt(true);
    }
    // Detaches the holder while both objects are still alive. It also runs when a test stops early
    // on a failed ASSERT.
    void TearDown() override { document.SetHolder(nullptr); }

    // Answers the selection dialog with every name of the tab at index tab.
    static DataDialogRunner ChooseAllOfTab(int tab, QStringList &tabs)
    {
        // The tab index is copied, because the returned runner outlives this call. The list is
        // captured by reference, so the caller's variable has to live as long as the runner is in
        // use.
        return [tab, &tabs](QDialog &dialog) {
            auto *bar = dialog.findChild<QTabBar *>(QStringLiteral("TabControl"));
            for (int i = 0; i < bar->count(); ++i)
                tabs.append(bar->tabText(i));
            // The tab is switched first, because the list view shows the names of the current tab;
            // selectAll then marks what that tab holds.
            bar->setCurrentIndex(tab);
            dialog.findChild<QListWidget *>(QStringLiteral("ListView"))->selectAll();
            dialog.findChild<QPushButton *>(QStringLiteral("ButtonOk"))->click();
            return dialog.result();
        };
    }

    // Collects one field over all rows and leaves the data set at its end.
    static QStringList Column(TDataSet &dataSet, const QString &field)
    {
        QStringList values;
        for (dataSet.First(); !dataSet.Eof(); dataSet.Next())
            values.append(dataSet.FieldByName(field).AsString());
        return values;
    }

    // The directories, the Firebird file and the holder are declared before the document, so they
    // are destroyed after it and stay valid while its database closes.
    QTemporaryDir user;
    QTemporaryDir machine;
    QTemporaryDir files;
    FirebirdFile firebird;
    FirebirdLoginHolder holder;
    TDatabaseInterface document;
    TLinkedBDEDatabase *database = nullptr;
};

TEST_F(LinkedBDEFirebirdTest, TablesWithOrWithoutSystemTablesAndProceduresAreListed)
{
    QStringList tables;
    // With false the system tables are left out and the two user tables remain. With true, names
    // such as RDB$RELATIONS appear as well.
    database->GetTableNames(false, tables);
    EXPECT_EQ(tables, (QStringList{QStringLiteral("ROADS"), QStringLiteral("T")}));
    database->GetTableNames(true, tables);
    EXPECT_TRUE(tables.contains(QStringLiteral("RDB$RELATIONS")));
    QStringList procedures;
    database->GetProcedureNames(false, procedures);
    EXPECT_EQ(procedures, QStringList{QStringLiteral("ROADS_FROM")});
}

TEST_F(LinkedBDEFirebirdTest, SelectItemsMakesProceduresWithTheirCatalogParametersAndTables)
{
    // Keeps the first letter and lowers the rest, so ROADS_FROM becomes Roads_from. The changed
    // case makes it visible below which names were normalized and which were kept as the database
    // spells them.
    RegisterItemNameNormalizer([](const QString &name) { return name.left(1) + name.mid(1).toLower(); });
    QStringList tabs;
    {
        // The inner block limits the runner to one selection, so the next block can install its
        // own. Tab 2 holds the procedures.
        DataDialogRunnerScope scope(ChooseAllOfTab(2, tabs));
        ASSERT_TRUE(database->SelectItems(database->Items()));
    }
    // The groups with names: tables, system tables, procedures; no system procedures.
    EXPECT_EQ(tabs, (QStringList{QStringLiteral("Таблицы"), QStringLiteral("Системные таблицы"),
                                 QStringLiteral("Хранимые процедуры")}));
    {
        // Tab 0 holds the user tables. The runner appends to the same tabs list again, which is
        // why its content is compared before this point.
        DataDialogRunnerScope scope(ChooseAllOfTab(0, tabs));
        ASSERT_TRUE(database->SelectItems(database->Items()));
    }
    RegisterItemNameNormalizer({});
    // One procedure and the two tables ROADS and T. The procedure was chosen first, so it stands
    // at index 0 and the tables follow.
    ASSERT_EQ(database->Items().GetCount(), 3);
    auto *procedure = dynamic_cast<TLinkedBDEStoredProc *>(database->Items().GetItem(0));
    ASSERT_NE(procedure, nullptr);
    EXPECT_EQ(procedure->Name(), QStringLiteral("Roads_from"));
    EXPECT_EQ(procedure->ProcedureName(), QStringLiteral("ROADS_FROM"));
    // Nobody entered these parameters: they were read from the database when the definition was
    // made, with names, types and directions. Inputs precede outputs, so index 0 is the input
    // FIRST_ID and index 2 the output NAME.
    const TParams &params = *procedure->Params().Params();
    ASSERT_EQ(params.Count(), 3);
    EXPECT_EQ(params[0].Name(), QStringLiteral("FIRST_ID"));
    EXPECT_EQ(params[0].DataType(), ftInteger);
    EXPECT_EQ(params[0].ParamType(), ptInput);
    EXPECT_EQ(params[2].Name(), QStringLiteral("NAME"));
    EXPECT_EQ(params[2].DataType(), ftString);
    EXPECT_EQ(params[2].ParamType(), ptOutput);

    (*procedure->Params().Params())[0].SetValue(2);
    std::unique_ptr<TDataSet> rows(procedure->CreateDataset(nullptr, false));
    ASSERT_NE(rows, nullptr) << procedure->ErrorText().toStdString();
    // With FIRST_ID set to 2 the procedure returns the roads from id 2 on, so M-2 and M-3 come
    // back and M-1 does not.
    EXPECT_EQ(Column(*rows, QStringLiteral("NAME")), (QStringList{QStringLiteral("M-2"), QStringLiteral("M-3")}));

    auto *roads = dynamic_cast<TLinkedBDETable *>(database->Items().GetItem(1));
    ASSERT_NE(roads, nullptr);
    EXPECT_EQ(roads->TableName, QStringLiteral("ROADS"));
    EXPECT_EQ(roads->Name(), QStringLiteral("Roads"));
    EXPECT_NE(dynamic_cast<TLinkedBDETable *>(database->Items().GetItem(2)), nullptr);

    // "PROC;1" drops its group; the same name in other case keeps the list as it is.
    procedure->SetProcedureName(QStringLiteral("roads_from;1"));
    EXPECT_EQ(procedure->ProcedureName(), QStringLiteral("ROADS_FROM"));
    // The value 2 entered earlier is still there, which shows that the parameter list was not
    // built anew for a name differing only in case and group.
    EXPECT_EQ((*procedure->Params().Params())[0].Value().toInt(), 2);
}

TEST_F(LinkedBDEFirebirdTest, AStoredListTooShortForTheProceduresInputsFailsTheSetUp)
{
    // Named while disconnected: nothing is derived, the list stays empty.
    auto *procedure = static_cast<TLinkedBDEStoredProc *>(database->Items().AddItem(TLinkedBDEStoredProc::Class()));
    procedure->SetProcedureName(QStringLiteral("ROADS_FROM"));
    EXPECT_FALSE(database->GetConnected());
    EXPECT_EQ(procedure->Params().Count(), 0);
    // CreateDataset needs one input value for the procedure but finds an empty list. The failure
    // is not thrown at the caller: it gets null, and the definition keeps the state and the text.
    std::unique_ptr<TDataSet> rows(procedure->CreateDataset(nullptr, false));
    EXPECT_EQ(rows, nullptr);
    EXPECT_EQ(procedure->State(), ldtDatasetError);
    // The message names index 0, the first input that was looked for in the empty list.
    EXPECT_EQ(procedure->ErrorText(), QStringLiteral("Индекс списка вне допустимого диапазона (0)"));
}

TEST_F(LinkedBDEFirebirdTest, AQuerysDerivedParametersKeepTheirValuesThroughSaveAndReload)
{
    auto *query = static_cast<TLinkedBDEQuery *>(database->Items().AddItem(TLinkedBDEQuery::Class()));
    query->SetSQL(QStringLiteral("select * from T where A = :A and B = :B"));
    // Unlike a procedure's parameters, these come from the text itself, so they exist before the
    // database has been connected.
    ASSERT_EQ(query->Params().Count(), 2);
    TParams &params = *query->Params().Params();
    EXPECT_EQ(params[0].Name(), QStringLiteral("A"));
    EXPECT_EQ(params[1].Name(), QStringLiteral("B"));
    EXPECT_EQ(params[1].ParamType(), ptInput);
    // Markers in the text carry no type, so the type is set by hand before the value.
    params[0].SetDataType(ftInteger);
    params[0].SetValue(3);
    params[1].SetDataType(ftString);
    params[1].SetValue(QStringLiteral("x"));

    const QString path = files.filePath(QStringLiteral("q.gdi"));
    document.SaveAs(path);
    auto reloaded = TDatabaseInterface::CreateFromFile(path);
    // The reloaded document is a separate object without a holder, so it needs one of its own
    // before its database can log in.
    reloaded->SetHolder(&holder);
    auto *back = dynamic_cast<TLinkedBDEQuery *>(reloaded->GetDatabase(0)->Items().GetItem(0));
    ASSERT_NE(back, nullptr);
    EXPECT_FALSE(reloaded->GetDatabase(0)->GetConnected()) << "loading never connects a BDE database";
    ASSERT_EQ(back->Params().Count(), 2);
    EXPECT_EQ((*back->Params().Params())[0].Value().toInt(), 3);
    EXPECT_EQ((*back->Params().Params())[1].Value().toString(), QStringLiteral("x"));
    // Connects on demand with the loaded values: A = 3 and B = x select a single row of T.
    std::unique_ptr<TDataSet> rows(back->CreateDataset(nullptr, false));
    ASSERT_NE(rows, nullptr) << back->ErrorText().toStdString();
    EXPECT_EQ(Column(*rows, QStringLiteral("A")), QStringList{QStringLiteral("3")});
    EXPECT_FALSE(rows->CanModify()) << "a query without RequestLive is read-only";
    // The holder belongs to the fixture, so the second document lets go of it as well.
    reloaded->SetHolder(nullptr);

    // Back on the original query: text without markers removes both parameters, along with the
    // values they held.
    query->SetSQL(QStringLiteral("select * from T"));
    EXPECT_EQ(query->Params().Count(), 0);
}

} // namespace
