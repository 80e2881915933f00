/*
 * Exercises the BDE style datasets, TTable, TQuery and TStoredProc, over one TDatabase, together
 * with the catalog that describes its tables, keys, indexes and procedures. The fixture creates
 * two small related tables in a fresh target for each test, and the tests compare the column
 * values read back with the order or filter they asked for. The last test reaches the same stored
 * function through the ADO classes as well, so both families must agree on it. Tests run for
 * SQLite and PostgreSQL.
 */
#include "platform/data/ado/ADOConnection.h"
#include "platform/data/ado/ADODataSet.h"
#include "platform/data/ado/ADOStoredProc.h"
#include "platform/data/bde/BdeDatabase.h"
#include "platform/data/bde/BdeStoredProc.h"
#include "platform/data/bde/BdeTable.h"
#include "platform/data/dataset/DataSource.h"
#include "platform/data/tests/TargetDatabase.h"

#include <gtest/gtest.h>

namespace {

// Roads and their sections in one target database reached through a BDE driver; the road
// table's name needs quoting.
class BdeDatasetsTest : public ::testing::TestWithParam<TargetDatabase::Kind>
{
protected:
    void SetUp() override
    {
        target = TargetDatabase::Create(GetParam());
        if (!target)
            GTEST_SKIP() << "the server of this kind is not configured";
        // With the prompt off, the login has to come from Params alone.
        database.SetLoginPrompt(false);
        database.DatabaseName = QStringLiteral("roads");
        database.DriverName = target->bdeDriver;
        database.Params = target->bdeParams;
        // The tables come first, as the index and the rows need them. The names deliberately run
        // against the ids, so ordering by name gives 2, 1, 3, and the sections of each road are
        // stored in falling order of km, so a missing sort shows up.
        for (const char *sql : {"create table \"road list\" (id integer primary key, name varchar(20))",
                                "create index \"by name\" on \"road list\" (name, id)",
                                "create table sections (id integer primary key, road integer, km integer)",
                                "insert into \"road list\" values (1, 'Б'), (2, 'А'), (3, 'В')",
                                "insert into sections values (10, 2, 5), (11, 1, 7), (12, 2, 3), (13, 1, 1)"})
            database.Execute(QString::fromUtf8(sql), {}, false);
    }

    // Walks the whole dataset from its first row and leaves it at the end, so a caller that wants
    // to edit a row afterwards must move back first.
    static QStringList Column(TDataSet &dataSet, const QString &field)
    {
        QStringList values;
        for (dataSet.First(); !dataSet.Eof(); dataSet.Next())
            values.append(dataSet.FieldByName(field).AsString());
        return values;
    }

    std::unique_ptr<TargetDatabase> target;
    TDatabase database;
};

TEST_P(BdeDatasetsTest, TheCatalogListsTablesKeysAndIndexesWithTheirColumns)
{
    const TDatabaseCatalog catalog = database.Catalog();
    const QStringList tables = catalog.TableNames(false);
    EXPECT_TRUE(tables.contains(QStringLiteral("road list")));
    EXPECT_TRUE(tables.contains(QStringLiteral("sections")));
    EXPECT_EQ(catalog.PrimaryKey(QStringLiteral("road list")), QStringList{QStringLiteral("id")});
    EXPECT_TRUE(catalog.IndexNames(QStringLiteral("road list")).contains(QStringLiteral("by name")));
    // The columns must come in the order they have in the index, since that is what sorts a table
    // opened by it.
    EXPECT_EQ(catalog.IndexFields(QStringLiteral("road list"), QStringLiteral("by name")),
              (QStringList{QStringLiteral("name"), QStringLiteral("id")}));
    // An unknown table gives an empty list and not an error.
    EXPECT_TRUE(catalog.IndexNames(QStringLiteral("no such table")).isEmpty());
}

TEST_P(BdeDatasetsTest, ATableIsOrderedByIndexFieldsOrByANamedIndex)
{
    TTable table;
    table.SetDatabase(&database);
    table.SetTableName(QStringLiteral("road list"));
    table.SetIndexFieldNames(QStringLiteral("name"));
    table.Open();
    EXPECT_EQ(Column(table, QStringLiteral("id")), (QStringList{"2", "1", "3"}));
    // Switches the open table from field names to a named index, and the following Open applies
    // it. The index sorts by name and then id; the names are all different, so the order stays 2,
    // 1, 3.
    table.SetIndexName(QStringLiteral("by name"));
    table.Open();
    EXPECT_EQ(Column(table, QStringLiteral("id")), (QStringList{"2", "1", "3"}));
    EXPECT_TRUE(table.GetIndexNames().contains(QStringLiteral("by name")));
    // No index has this name. It has to be looked up and refused, not copied into the statement
    // that opens the table.
    table.SetIndexName(QStringLiteral("\"; drop table sections; --"));
    EXPECT_THROW(table.Open(), EDatabaseError);
    // Finding the key of sections again proves that the table is still there.
    EXPECT_EQ(database.Catalog().PrimaryKey(QStringLiteral("sections")), QStringList{QStringLiteral("id")});
}

TEST_P(BdeDatasetsTest, ADetailTableFollowsItsMastersScrollAndPosts)
{
    TTable roads;
    roads.SetDatabase(&database);
    roads.SetTableName(QStringLiteral("road list"));
    roads.SetIndexFieldNames(QStringLiteral("id"));
    TDataSource source;
    source.SetDataSet(&roads);
    TTable sections;
    sections.SetDatabase(&database);
    sections.SetTableName(QStringLiteral("sections"));
    sections.SetMasterSource(&source);
    // The master's id is matched with road, the first of the detail's index fields; the remaining
    // one, km, sorts the rows within a road.
    sections.SetMasterFields(QStringLiteral("id"));
    sections.SetIndexFieldNames(QStringLiteral("road;km"));
    roads.Open();
    sections.Open();
    // Road 1 has section 13 at km 1 and section 11 at km 7.
    EXPECT_EQ(Column(sections, QStringLiteral("id")), (QStringList{"13", "11"}));
    // Moving the master is enough: the detail is not reopened here, yet it must now show road 2,
    // with section 12 at km 3 before section 10 at km 5.
    roads.Next();
    EXPECT_EQ(Column(sections, QStringLiteral("id")), (QStringList{"12", "10"}));

    ASSERT_TRUE(sections.CanModify());
    // Reading the column left the dataset at its end, so this goes back to section 12, the row to
    // be changed.
    sections.First();
    sections.Edit();
    sections.FieldByName(QStringLiteral("km")).SetValue(9);
    sections.Post();
    // Reads the row through the database and not through the dataset, which proves that Post wrote
    // the change and did not just keep it in memory.
    const FetchedResult stored = database.Execute(QStringLiteral("select km from sections where id = ?"), {12}, true);
    ASSERT_EQ(stored.Rows.size(), 1u);
    EXPECT_EQ(stored.Rows[0][0].toInt(), 9);
}

TEST_P(BdeDatasetsTest, AQueryIsEditableOnlyWhenLiveIsRequestedOfAPlainSelect)
{
    struct Case
    {
        const char *sql;
        bool requestLive;
        bool editable;
    };
    // The same plain select is editable only on request. The join stays read-only even when live
    // data is requested, as its rows come from two tables.
    for (const Case &c : {Case{"select * from \"road list\"", false, false},
                          Case{"select * from \"road list\"", true, true},
                          Case{"select r.id, s.km from \"road list\" r join sections s on s.road = r.id", true, false}}) {
        TQuery query;
        query.SetDatabase(&database);
        query.SetSQL(QString::fromUtf8(c.sql));
        query.SetRequestLive(c.requestLive);
        query.Open();
        EXPECT_EQ(query.CanModify(), c.editable) << c.sql;
    }
}

TEST_P(BdeDatasetsTest, AFunctionRunsAsAStoredProcedureWithItsTypedInputs)
{
    if (GetParam() != TargetDatabase::PostgreSql)
        GTEST_SKIP() << "SQLite has no stored procedures";
    // The two out parameters form the columns of the returned rows, so the function can be opened
    // like a table.
    database.Execute(QStringLiteral("create function roads_from(first_id integer, out id integer, out name varchar) "
                                    "returns setof record language sql as "
                                    "'select id, name from \"road list\" where id >= first_id order by id'"),
                     {}, false);
    EXPECT_TRUE(database.Catalog().ProcedureNames(false).contains(QStringLiteral("roads_from")));

    TStoredProc procedure;
    procedure.SetDatabase(&database);
    procedure.SetStoredProcName(QStringLiteral("roads_from"));
    TParams described;
    // The description comes from the database, as no parameter is declared here: the input first,
    // then the two outputs in the order of the declaration.
    procedure.CopyParams(described);
    ASSERT_EQ(described.Count(), 3);
    EXPECT_EQ(described[0].Name(), QStringLiteral("first_id"));
    EXPECT_EQ(described[0].DataType(), ftInteger);
    EXPECT_EQ(described[0].ParamType(), ptInput);
    EXPECT_EQ(described[2].ParamType(), ptOutput);
    EXPECT_EQ(described[2].DataType(), ftString);
    procedure.ParamByName(QStringLiteral("first_id")).SetValue(2);
    procedure.Open();
    // The input 2 leaves out road 1 and returns the other two, sorted by id.
    EXPECT_EQ(Column(procedure, QStringLiteral("id")), (QStringList{"2", "3"}));

    TADOConnection connection;
    connection.SetLoginPrompt(false);
    connection.SetConnectionString(target->connectionString);
    TADOStoredProc adoProcedure;
    adoProcedure.SetConnection(&connection);
    adoProcedure.SetProcedureName(QStringLiteral("roads_from"));
    // Prepare comes before ParamByName, since the parameters are not declared here and have to be
    // fetched from the database.
    adoProcedure.Prepare();
    adoProcedure.ParamByName(QStringLiteral("first_id")).SetValue(3);
    adoProcedure.Open();
    // Only road 3 has an id of at least 3, so a single name comes back.
    EXPECT_EQ(Column(adoProcedure, QStringLiteral("name")), QStringList{QStringLiteral("В")});
    // The object has just worked with another function; the new name must not run with what was
    // prepared for the old one, and an unknown function has to raise an error.
    adoProcedure.SetProcedureName(QStringLiteral("no_such_function"));
    EXPECT_THROW(adoProcedure.Open(), EDatabaseError);
}

INSTANTIATE_TEST_SUITE_P(Targets, BdeDatasetsTest,
                         ::testing::Values(TargetDatabase::Sqlite, TargetDatabase::PostgreSql),
                         [](const ::testing::TestParamInfo<TargetDatabase::Kind> &info) {
                             return info.param == TargetDatabase::Sqlite ? "SQLite" : "PostgreSQL";
                         });

} // namespace
