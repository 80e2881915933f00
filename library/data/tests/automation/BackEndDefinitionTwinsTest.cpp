/*
 * Tests the automation twins of the BDE definitions and of the ADO stored procedure, the objects
 * through which outside callers reach a definition. The parameterised part opens live datasets on
 * a real target database and checks index names and row order. The settings part needs no server:
 * it checks that setters reach the definitions, and that twins whose definition or parameter list
 * is gone give neutral answers without reporting a failure.
 */
#include "library/data/automation/BackEndDatasetTwins.h"
#include "library/data/automation/CDataset.h"
#include "library/data/automation/CField.h"
#include "library/data/automation/CLinkedParams.h"
#include "library/data/backends/BackEndStartup.h"
#include "library/data/backends/ado/LinkedADODatabase.h"
#include "library/data/backends/ado/LinkedADOStoredProc.h"
#include "library/data/backends/bde/LinkedBDEDatabase.h"
#include "library/data/backends/bde/LinkedBDEQuery.h"
#include "library/data/backends/bde/LinkedBDEStoredProc.h"
#include "library/data/backends/bde/LinkedBDETable.h"
#include "library/data/documents/DatabaseInterface.h"
#include "library/data/items/LinkedDatabaseFolder.h"
#include "library/data/tests/TestBackEnd.h"
#include "platform/data/ado/ADOConnection.h"
#include "platform/data/dataset/DataSet.h"
#include "platform/data/fields/Field.h"
#include "platform/data/tests/TargetDatabase.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The back-ends are registered once per process, behind a static local, as several tests call
// this. The test layer is set up before them.
void EnsureBackEnds()
{
    EnsureTestLayer();
    InitializeComponentAutomation();
    static const bool registered = [] {
        RegisterDataBackEnds();
        return true;
    }();
    (void)registered;
}

// The twins of the BDE definitions and of the ADO stored procedure. The BDE database reaches
// a target database (SQLite, and PostgreSQL when configured) with roads and their index.
class BackEndDefinitionTwinsTest : public ::testing::TestWithParam<TargetDatabase::Kind>
{
protected:
    void SetUp() override
    {
        EnsureBackEnds();
        target = TargetDatabase::Create(GetParam());
        // GTEST_SKIP returns from SetUp and the test body isn't run, so bde staying null does no
        // harm.
        if (!target)
            GTEST_SKIP() << "the server of this kind is not configured";
        // The tables are made over a separate ADO connection, so the BDE database under test finds
        // them already in place.
        TADOConnection setup;
        setup.SetLoginPrompt(false);
        setup.SetConnectionString(target->connectionString);
        // The names are out of step with the ids on purpose of the order checks: by id they run Б,
        // А, В, by name А, Б, В, which gives the ids 2, 1, 3.
        for (const char *sql : {"create table roads (id integer primary key, name varchar(20))",
                                "create index roads_by_name on roads (name)",
                                "insert into roads values (1, 'Б'), (2, 'А'), (3, 'В')"})
            setup.Execute(QString::fromUtf8(sql), {}, false);
        bde = new TLinkedBDEDatabase(document);
        bde->SetDriverName(target->bdeDriver);
        bde->SetParams(target->bdeParams);
        bde->SetLoginPrompt(false);
    }

    // The cast relies on AddItem creating the very type that the passed class descriptor
    // describes.
    template <typename Definition> Definition *Add(TLinkedDatabase &database)
    {
        return static_cast<Definition *>(database.Items().AddItem(Definition::Class()));
    }

    // Returns the ids in the dataset's current order, which makes the active index visible. It
    // starts from the first row and leaves the dataset at its end.
    static QStringList Ids(TCDataset &live)
    {
        QStringList ids;
        for (live.First(); !live.GetEof(); live.Next())
            ids.append(live.FindField(QStringLiteral("id"))->GetAsString());
        return ids;
    }

    // Members are destroyed in reverse order, so the target database outlives the document
    // declared after it.
    std::unique_ptr<TargetDatabase> target;
    TDatabaseInterface document;
    TLinkedBDEDatabase *bde = nullptr;
};

// Follows one table from its definition through the twin to a live dataset, then sets a query
// beside it to show which index calls depend on a table.
TEST_P(BackEndDefinitionTwinsTest, LiveBdeTableAnswersIndexNamesFromTheCatalogAndTakesAnIndex)
{
    auto *roads = Add<TLinkedBDETable>(*bde);
    auto twin = TwinAs<TCLinkedBDETable>(roads);
    twin->SetTableName(QStringLiteral("roads"));
    EXPECT_EQ(roads->TableName, QStringLiteral("roads"));
    auto live = twin->CreateDataset();
    ASSERT_TRUE(live) << roads->ErrorText().toStdString();

    // Only membership is checked, since the catalog may list further indexes, such as the one of
    // the primary key.
    EXPECT_TRUE(live->GetIndexNames().split(QLatin1Char(';')).contains(QStringLiteral("roads_by_name")));
    EXPECT_FALSE(live->Failed());
    live->SetIndexName(QStringLiteral("roads_by_name"));
    EXPECT_EQ(live->GetIndexName(), QStringLiteral("roads_by_name"));
    EXPECT_TRUE(live->GetActive()) << "an open table opens again in the index's order";
    // Rows sorted by name: А has id 2, Б has id 1 and В has id 3.
    EXPECT_EQ(Ids(*live), (QStringList{"2", "1", "3"}));
    // A field name is accepted here and orders the rows by that field, but it isn't reported back
    // as an index name.
    live->SetIndexName(QStringLiteral("id"));
    EXPECT_EQ(live->GetIndexName(), QString()) << "field names are no index name";
    EXPECT_EQ(Ids(*live), (QStringList{"1", "2", "3"}));

    auto *query = Add<TLinkedBDEQuery>(*bde);
    query->SetSQL(QStringLiteral("select * from roads"));
    auto liveQuery = TwinAs<TCLinkedBDEQuery>(query)->CreateDataset();
    ASSERT_TRUE(liveQuery) << query->ErrorText().toStdString();
    // Both calls on a query return an empty text; Failed tells them apart. It speaks of the latest
    // call, so it has to be checked before the next one.
    EXPECT_EQ(liveQuery->GetIndexNames(), QString());
    EXPECT_TRUE(liveQuery->Failed()) << "only tables have index names";
    EXPECT_EQ(liveQuery->GetIndexName(), QString());
    EXPECT_FALSE(liveQuery->Failed());
}

INSTANTIATE_TEST_SUITE_P(Targets, BackEndDefinitionTwinsTest,
                         ::testing::Values(TargetDatabase::Sqlite, TargetDatabase::PostgreSql),
                         [](const ::testing::TestParamInfo<TargetDatabase::Kind> &info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // suffixes, and they must differ from each other.
                             return info.param == TargetDatabase::Sqlite ? "SQLite" : "PostgreSQL";
                         });

// The settings pass through the twins; a procedure's new name replaces its parameter list,
// and the twins of the old list and of deleted definitions answer neutrally.
TEST(BackEndDefinitionTwinsSettingsTest, SettersReachTheDefinitionsAndDetachedTwinsAnswerNeutrally)
{
    EnsureBackEnds();
    TDatabaseInterface document;
    auto *bde = new TLinkedBDEDatabase(document);
    bde->SetDriverName(QStringLiteral("SQLITE"));
    auto *ado = new TLinkedADODatabase(document);

    auto *query = static_cast<TLinkedBDEQuery *>(bde->Items().AddItem(TLinkedBDEQuery::Class()));
    query->SetSQL(QStringLiteral("select * from roads where id = :id"));
    auto queryTwin = TwinAs<TCLinkedBDEQuery>(query);
    // Cleared after the set-up, which may have marked the document, so that the later check proves
    // the three setters mark it.
    document.SetModified(false);
    queryTwin->SetRequestLive(true);
    queryTwin->SetCachedUpdates(true);
    queryTwin->SetAutoRefresh(true);
    EXPECT_TRUE(query->RequestLive && query->CachedUpdates && query->AutoRefresh);
    EXPECT_TRUE(document.GetModified());
    auto params = queryTwin->GetParams();
    ASSERT_TRUE(params);
    // The SQL has the single parameter :id, so the value set by name is read back at index 0.
    params->SetValueByName(QStringLiteral("id"), 7);
    EXPECT_EQ(params->GetValue(0), QVariant(7));

    auto *bdeProc = static_cast<TLinkedBDEStoredProc *>(bde->Items().AddItem(TLinkedBDEStoredProc::Class()));
    auto bdeProcTwin = TwinAs<TCLinkedBDEStoredProc>(bdeProc);
    // The old list is held across the change of name, so that it can be compared with the new one
    // and questioned afterwards.
    auto oldList = bdeProcTwin->GetParams();
    ASSERT_TRUE(oldList);
    // The number after the semicolon is dropped: "ROADS_FROM;1" is kept as "ROADS_FROM".
    bdeProcTwin->SetProcedureName(QStringLiteral("ROADS_FROM;1"));
    EXPECT_EQ(bdeProcTwin->GetProcedureName(), QStringLiteral("ROADS_FROM"));
    EXPECT_NE(bdeProcTwin->GetParams(), oldList);
    // The replaced list answers as an empty one: no items, and a null value even for an index it
    // doesn't have, without a failure.
    EXPECT_EQ(oldList->GetCount(), 0);
    EXPECT_TRUE(oldList->GetValue(0).isNull());
    EXPECT_FALSE(oldList->Failed());

    auto *adoProc = static_cast<TLinkedADOStoredProc *>(ado->Items().AddItem(TLinkedADOStoredProc::Class()));
    auto adoProcTwin = TwinAs<TCLinkedADOStoredProc>(adoProc);
    adoProcTwin->SetProcedureName(QStringLiteral("roads_from;2"));
    EXPECT_EQ(adoProc->ProcedureName(), QStringLiteral("roads_from"));
    // A cache size below the smallest is raised: 0 becomes 1.
    adoProcTwin->SetCacheSize(0);
    EXPECT_EQ(adoProcTwin->GetCacheSize(), 1);

    auto *table = static_cast<TLinkedBDETable *>(bde->Items().AddItem(TLinkedBDETable::Class()));
    auto tableTwin = TwinAs<TCLinkedBDETable>(table);
    tableTwin->SetExclusive(true);
    tableTwin->SetReadOnly(true);
    EXPECT_TRUE(table->Exclusive && table->ReadOnly);

    // The definitions are deleted while their twins are still held, which leaves the twins without
    // a definition to answer from.
    delete query;
    delete table;
    delete adoProc;
    EXPECT_FALSE(queryTwin->GetRequestLive());
    EXPECT_EQ(queryTwin->GetParams(), nullptr);
    // The parameter list had one value before; it loses its contents along with the query it came
    // from.
    EXPECT_EQ(params->GetCount(), 0);
    EXPECT_EQ(tableTwin->GetTableName(), QString());
    // A setter on a detached twin has no effect and reports no failure.
    tableTwin->SetTableName(QStringLiteral("x"));
    EXPECT_FALSE(tableTwin->Failed());
    EXPECT_EQ(adoProcTwin->GetProcedureName(), QString());
    // Neutral doesn't mean zero throughout: without its definition the twin answers true for the
    // client cursor and 1 for the cache size.
    EXPECT_TRUE(adoProcTwin->GetClientCursor());
    EXPECT_EQ(adoProcTwin->GetCacheSize(), 1);
}

} // namespace
