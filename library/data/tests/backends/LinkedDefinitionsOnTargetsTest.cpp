/*
 * Runs linked definitions against real databases, once per target kind, and checks the rows, edits
 * and indexes that come out. SetUp fills the target over a connection of its own, then points a
 * BDE and an ADO linked database at the same data. The tests add a definition, set its properties,
 * and call CreateDataset to get a live dataset that the test owns. Properties have to be set
 * before that call, as the dataset is set up from them. The procedure test also drives the
 * selection dialog, through a runner that stands in for the user.
 */
#include "library/data/backends/BackEndStartup.h"
#include "library/data/backends/ado/LinkedADODatabase.h"
#include "library/data/backends/ado/LinkedADOStoredProc.h"
#include "library/data/backends/ado/LinkedADOTable.h"
#include "library/data/backends/bde/LinkedBDEDatabase.h"
#include "library/data/backends/bde/LinkedBDEQuery.h"
#include "library/data/backends/bde/LinkedBDETable.h"
#include "library/data/dialogs/DialogRunner.h"
#include "library/data/documents/DatabaseInterface.h"
#include "library/data/items/LinkedDatabaseFolder.h"
#include "library/data/params/LinkedParams.h"
#include "library/data/tests/TestBackEnd.h"
#include "platform/data/ado/ADOConnection.h"
#include "platform/data/dataset/DataSet.h"
#include "platform/data/dataset/DataSource.h"
#include "platform/data/tests/TargetDatabase.h"

#include <QDialog>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Roads and their sections in a target database, reached by a BDE driver and by an ADO
// connection string alike.
class LinkedDefinitionsOnTargetsTest : public ::testing::TestWithParam<TargetDatabase::Kind>
{
protected:
    void SetUp() override
    {
        EnsureTestLayer();
        // SetUp runs for each test and each target, but a static initializer runs once per
        // process, so the back-ends are registered a single time.
        static const bool registered = [] {
            RegisterDataBackEnds();
            return true;
        }();
        (void)registered;
        target = TargetDatabase::Create(GetParam());
        // Create gives null when no server is set up for this kind. Skipping inside SetUp also
        // keeps the test body from running, which matters because bde and ado are still null here.
        if (!target)
            GTEST_SKIP() << "the server of this kind is not configured";
        TADOConnection setup;
        setup.SetLoginPrompt(false);
        setup.SetConnectionString(target->connectionString);
        // The names are out of step with the ids on purpose: by name the order is А, Б, В, which
        // is 2, 1, 3 by id. Sections 10 and 12 belong to road 2, sections 11 and 13 to road 1, and
        // their km values also run against their ids.
        for (const char *sql : {"create table roads (id integer primary key, name varchar(20))",
                                "create index roads_by_name on roads (name)",
                                "create table sections (id integer primary key, road integer, km integer)",
                                "insert into roads values (1, 'Б'), (2, 'А'), (3, 'В')",
                                "insert into sections values (10, 2, 5), (11, 1, 7), (12, 2, 3), (13, 1, 1)"})
            setup.Execute(QString::fromUtf8(sql), {}, false);
        bde = new TLinkedBDEDatabase(document);
        // The driver and its parameters lead to the same database as the ADO string below, so data
        // written by the setup connection is visible through both.
        bde->SetDriverName(target->bdeDriver);
        bde->SetParams(target->bdeParams);
        bde->SetLoginPrompt(false);
        ado = new TLinkedADODatabase(document);
        ado->SetLoginPrompt(false);
        ado->SetConnectionString(target->connectionString);
    }

    template <typename Definition> Definition *Add(TLinkedDatabase &database)
    {
        return static_cast<Definition *>(database.Items().AddItem(Definition::Class()));
    }

    // Walks the whole dataset and leaves it at the end. A caller that needs a current row
    // afterwards has to move there first.
    static QStringList Column(TDataSet &dataSet, const QString &field)
    {
        QStringList values;
        for (dataSet.First(); !dataSet.Eof(); dataSet.Next())
            values.append(dataSet.FieldByName(field).AsString());
        return values;
    }

    // Declared before the document, so the target database outlives the linked databases that are
    // connected to it.
    std::unique_ptr<TargetDatabase> target;
    TDatabaseInterface document;
    TLinkedBDEDatabase *bde = nullptr;
    TLinkedADODatabase *ado = nullptr;
};

TEST_P(LinkedDefinitionsOnTargetsTest, BdeTablesOrderEditAndFollowTheirMaster)
{
    auto *roads = Add<TLinkedBDETable>(*bde);
    roads->TableName = QStringLiteral("roads");
    std::unique_ptr<TDataSet> master(roads->CreateDataset(nullptr, false));
    ASSERT_NE(master, nullptr) << roads->ErrorText().toStdString();
    // The order is chosen on the dataset while it is still closed, and Open then delivers the rows
    // sorted by name.
    roads->SetIndexFieldNames(*master, QStringLiteral("name"));
    master->Open();
    EXPECT_EQ(Column(*master, QStringLiteral("id")), (QStringList{"2", "1", "3"}));
    QStringList indexes;
    roads->GetIndexNames(*master, indexes);
    EXPECT_TRUE(indexes.contains(QStringLiteral("roads_by_name")));

    auto *sections = Add<TLinkedBDETable>(*bde);
    sections->TableName = QStringLiteral("sections");
    std::unique_ptr<TDataSet> detail(sections->CreateDataset(nullptr, false));
    ASSERT_NE(detail, nullptr) << sections->ErrorText().toStdString();
    TDataSource source;
    source.SetDataSet(master.get());
    // The master's id is matched with road, the first of the two index fields. The remaining
    // field, km, orders the rows within one road.
    sections->LinkMaster(*detail, &source, QStringLiteral("id"), QStringLiteral("road;km"));
    detail->Open();
    // Column has left the master at its end, so it goes back to the first row. By name that is
    // road 2, with section 12 (km 3) before section 10 (km 5). The next row is road 1, with 13 (km
    // 1) before 11 (km 7).
    master->First();
    EXPECT_EQ(Column(*detail, QStringLiteral("id")), (QStringList{"12", "10"}));
    master->Next();
    EXPECT_EQ(Column(*detail, QStringLiteral("id")), (QStringList{"13", "11"}));

    ASSERT_TRUE(detail->CanModify());
    // Column has run the detail to its end as well. The first row is now section 13, whose km goes
    // from 1 to 4.
    detail->First();
    detail->Edit();
    detail->FieldByName(QStringLiteral("km")).SetValue(4);
    detail->Post();
    // The flag belongs to the definition and takes effect when a dataset is created, hence a new
    // dataset instead of a look at master.
    roads->ReadOnly = true;
    std::unique_ptr<TDataSet> readOnly(roads->CreateDataset(nullptr, false));
    ASSERT_NE(readOnly, nullptr);
    EXPECT_FALSE(readOnly->CanModify());
    // Reopening reads the rows again while the master still stands on road 1, so the 4 comes from
    // the database and not from the edited row in memory.
    detail->Close();
    detail->Open();
    EXPECT_EQ(Column(*detail, QStringLiteral("km")), (QStringList{"4", "7"}));
}

TEST_P(LinkedDefinitionsOnTargetsTest, ABdeQueryEditsOnlyWithRequestLive)
{
    auto *query = Add<TLinkedBDEQuery>(*bde);
    // Setting the SQL also creates the parameter it names, which is why index 0 can be used
    // straight away. With the value 2 the query matches roads 2 and 3, hence the count of two.
    query->SetSQL(QStringLiteral("select * from roads where id >= :FIRST"));
    (*query->Params().Params())[0].SetDataType(ftInteger);
    (*query->Params().Params())[0].SetValue(2);
    for (const bool live : {false, true}) {
        SCOPED_TRACE(live);
        // The same definition serves both passes. The flag is set before CreateDataset, and
        // CanModify on the new dataset has to follow it.
        query->RequestLive = live;
        std::unique_ptr<TDataSet> rows(query->CreateDataset(nullptr, false));
        ASSERT_NE(rows, nullptr) << query->ErrorText().toStdString();
        EXPECT_EQ(rows->RecordCount(), 2);
        EXPECT_EQ(rows->CanModify(), live);
        if (!live)
            continue;
        rows->Edit();
        rows->FieldByName(QStringLiteral("name")).SetValue(QStringLiteral("Г"));
        rows->Post();
    }
    // A second definition with its own dataset reads the name back, so the result does not depend
    // on the dataset that made the edit.
    auto *check = Add<TLinkedBDEQuery>(*bde);
    check->SetSQL(QStringLiteral("select name from roads where id = 2"));
    std::unique_ptr<TDataSet> stored(check->CreateDataset(nullptr, false));
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->FieldByName(QStringLiteral("name")).AsString(), QStringLiteral("Г"));
}

TEST_P(LinkedDefinitionsOnTargetsTest, AChosenAdoProcedureGetsItsParametersAndOpensWithItsStoredInput)
{
    if (GetParam() != TargetDatabase::PostgreSql)
        GTEST_SKIP() << "SQLite has no stored procedures";
    ado->GetConnection().Execute(
        QStringLiteral("create function roads_from(first_id integer) returns table(id integer, name varchar) "
                       "language sql as 'select id, name from roads where id >= first_id order by id'"),
        {}, false);
    // Chosen in the dialog's procedures tab, the third group.
    int tabs = 0;
    // The runner is called in place of showing the dialog. It must pick the tab first, then select
    // in the list, then press OK, because the list shows the chosen group. The tab count is stored
    // outside the lambda so it can be checked once the dialog is gone.
    DataDialogRunnerScope scope([&tabs](QDialog &dialog) {
        auto *bar = dialog.findChild<QTabBar *>(QStringLiteral("TabControl"));
        tabs = bar->count();
        bar->setCurrentIndex(bar->count() - 1);
        dialog.findChild<QListWidget *>(QStringLiteral("ListView"))->selectAll();
        dialog.findChild<QPushButton *>(QStringLiteral("ButtonOk"))->click();
        return dialog.result();
    });
    ASSERT_TRUE(ado->SelectItems(ado->Items()));
    EXPECT_EQ(tabs, 3);
    // Everything in the list was selected, yet one item is added, because roads_from is the single
    // procedure there.
    ASSERT_EQ(ado->Items().GetCount(), 1);
    auto *procedure = dynamic_cast<TLinkedADOStoredProc *>(ado->Items().GetItem(0));
    ASSERT_NE(procedure, nullptr);
    EXPECT_EQ(procedure->ProcedureName(), QStringLiteral("roads_from"));
    // Nobody has entered these parameters: the name and type of the first one come from the
    // function's declaration in the database. The list may hold more, so a lower bound is checked.
    ASSERT_GE(procedure->Params().Count(), 1);
    TParam &first = (*procedure->Params().Params())[0];
    EXPECT_EQ(first.Name(), QStringLiteral("first_id"));
    EXPECT_EQ(first.DataType(), ftInteger);
    // The function returns roads from the given id upwards, so 3 leaves one row, В.
    first.SetValue(3);
    std::unique_ptr<TDataSet> rows(procedure->CreateDataset(nullptr, false));
    ASSERT_NE(rows, nullptr) << procedure->ErrorText().toStdString();
    EXPECT_EQ(Column(*rows, QStringLiteral("name")), QStringList{QStringLiteral("В")});

    auto *table = Add<TLinkedADOTable>(*ado);
    table->TableName = QStringLiteral("roads");
    std::unique_ptr<TDataSet> live(table->CreateDataset(nullptr, false));
    ASSERT_NE(live, nullptr);
    QStringList indexes;
    table->GetIndexNames(*live, indexes);
    // PostgreSQL names a primary key's index after its table, so roads_pkey is listed next to the
    // index made in SetUp.
    EXPECT_EQ(indexes, (QStringList{QStringLiteral("roads_by_name"), QStringLiteral("roads_pkey")}));
}

// The last argument names the runs. GoogleTest accepts letters and digits in such names, so plain
// words are returned.
INSTANTIATE_TEST_SUITE_P(Targets, LinkedDefinitionsOnTargetsTest,
                         ::testing::Values(TargetDatabase::Sqlite, TargetDatabase::PostgreSql),
                         [](const ::testing::TestParamInfo<TargetDatabase::Kind> &info) {
                             return info.param == TargetDatabase::Sqlite ? "SQLite" : "PostgreSQL";
                         });

} // namespace
