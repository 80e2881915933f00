/*
 * Runs the catalog, stored procedure and table classes against a real Firebird database opened
 * through TDatabase. The fixture creates the road database, opens it and commits two procedures,
 * one that yields rows and one that returns a single count. The tests then share that open
 * connection: they describe the schema, call both procedures, and edit a row whose new value is
 * read back through the same TDatabase.
 */
#include "platform/data/firebird/IBDatabase.h"
#include "platform/data/firebird/FirebirdStatement.h"
#include "platform/data/firebird/IBTransaction.h"
#include "platform/data/bde/BdeDatabase.h"
#include "platform/data/bde/BdeStoredProc.h"
#include "platform/data/bde/BdeTable.h"
#include "platform/data/tests/FirebirdTestDatabase.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The road database made with the embedded engine, reached through the INTRBASE driver, with
// a selectable and an executable procedure added.
class BdeFirebirdDatasetsTest : public ::testing::Test
{
protected:
    // The database must be open before the procedures can be created, because the statements need
    // its native handle. An exception here fails the test before its body runs.
    void SetUp() override
    {
        // With prompting off, the user and password come from Params alone and the test can run
        // unattended.
        database.SetLoginPrompt(false);
        database.DriverName = QStringLiteral("INTRBASE");
        database.Params = {
            QStringLiteral("SERVER NAME=") + CreateFirebirdRoadDatabase(data.path(), QStringLiteral("WIN1251")),
            QStringLiteral("USER NAME=") + QString::fromLatin1(firebirdTestUser),
            QStringLiteral("PASSWORD=") + QString::fromLatin1(firebirdTestPassword)};
        database.Open();
        // The procedures are created in a transaction of their own, separate from whatever the
        // tests later use through the database object.
        TIBTransaction transaction;
        transaction.SetDefaultDatabase(database.FirebirdDatabase());
        transaction.StartTransaction();
        // Run as it stands: the body's ":FIRST_ID" are the procedure's own variables.
        RunFirebirdStatement({database.FirebirdDatabase()->Handle(), transaction.Handle()}, QStringLiteral("create procedure ROADS_FROM (FIRST_ID integer, PREFIX varchar(10)) "
                                  "returns (ID integer, NAME varchar(40)) as begin "
                                  "for select ID, NAME from ROADS where ID >= :FIRST_ID order by ID "
                                  "into :ID, :NAME do suspend; end"),
                             {}, false);
        RunFirebirdStatement({database.FirebirdDatabase()->Handle(), transaction.Handle()},
                             QStringLiteral("create procedure ROAD_COUNT (MIN_ID integer) returns (N integer) as begin "
                                            "select count(*) from ROADS where ID >= :MIN_ID into :N; end"),
                             {}, false);
        // Firebird shows new procedures to other transactions after the commit, so the catalog
        // could not list them without it.
        transaction.Commit();
    }

    // Declared before the database so that it is destroyed after it: the connection is gone by the
    // time the folder with its file is removed.
    QTemporaryDir data;
    TDatabase database;
};

TEST_F(BdeFirebirdDatasetsTest, TheCatalogListsTablesWithOrWithoutSystemTablesAndProcedures)
{
    const TDatabaseCatalog catalog = database.Catalog();
    const QStringList tables = catalog.TableNames(false);
    EXPECT_EQ(tables, (QStringList{QStringLiteral("DISTRICTS"), QStringLiteral("ROADS")}));
    const QStringList all = catalog.TableNames(true);
    EXPECT_TRUE(all.contains(QStringLiteral("RDB$RELATIONS")));
    EXPECT_TRUE(all.contains(QStringLiteral("ROADS")));
    // ROAD_COUNT is expected first although it was created second and '_' follows 'S' in ASCII, so
    // the list is in neither creation order nor plain character code order.
    EXPECT_EQ(catalog.ProcedureNames(false), (QStringList{QStringLiteral("ROAD_COUNT"), QStringLiteral("ROADS_FROM")}));
    // ROADS_FROM contains a suspend and so can be read with a select; ROAD_COUNT has none and has
    // to be executed.
    EXPECT_TRUE(catalog.Procedure(QStringLiteral("ROADS_FROM")).Selectable);
    EXPECT_FALSE(catalog.Procedure(QStringLiteral("ROAD_COUNT")).Selectable);
    EXPECT_THROW(catalog.Procedure(QStringLiteral("NO_SUCH")), EDatabaseError);
    EXPECT_EQ(catalog.PrimaryKey(QStringLiteral("ROADS")), QStringList{QStringLiteral("ID")});
    const QStringList indexes = catalog.IndexNames(QStringLiteral("ROADS"));
    // Stops the test here if the list is empty, since the next line takes its first element.
    ASSERT_EQ(indexes.size(), 1);
    EXPECT_EQ(catalog.IndexFields(QStringLiteral("ROADS"), indexes[0]), QStringList{QStringLiteral("ID")});
}

TEST_F(BdeFirebirdDatasetsTest, ASelectableProcedureHasTypedDirectedParametersAndOpensWithItsInputs)
{
    TStoredProc procedure;
    procedure.SetDatabase(&database);
    // The lower-case name must still find ROADS_FROM, which Firebird stored in upper case because
    // it was created unquoted.
    procedure.SetStoredProcName(QStringLiteral("roads_from"));
    TParams described;
    // The parameters are available without a Prepare or Open call from the test.
    procedure.CopyParams(described);
    ASSERT_EQ(described.Count(), 4);
    struct Expected
    {
        const char *name;
        TFieldType type;
        TParamType direction;
        int size;
    };
    // Inputs come first and outputs after them, in declaration order. Size holds the declared
    // length for strings, as in varchar(10) giving 10, and 0 for integers.
    const Expected expected[] = {{"FIRST_ID", ftInteger, ptInput, 0},
                                 {"PREFIX", ftString, ptInput, 10},
                                 {"ID", ftInteger, ptOutput, 0},
                                 {"NAME", ftString, ptOutput, 40}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(described[i].Name(), QString::fromLatin1(expected[i].name));
        EXPECT_EQ(described[i].DataType(), expected[i].type) << expected[i].name;
        EXPECT_EQ(described[i].ParamType(), expected[i].direction) << expected[i].name;
        EXPECT_EQ(described[i].Size(), expected[i].size) << expected[i].name;
    }
    // PREFIX is left unset, which does not matter to the rows because the procedure body does not
    // use it. With FIRST_ID at 2 a single row, ID 2, comes back, so one Next reaches the end.
    procedure.ParamByName(QStringLiteral("FIRST_ID")).SetValue(2);
    procedure.Open();
    EXPECT_EQ(procedure.FieldByName(QStringLiteral("ID")).AsInteger(), 2);
    procedure.Next();
    EXPECT_TRUE(procedure.Eof());
}

TEST_F(BdeFirebirdDatasetsTest, AnExecutableProcedureRunsAsExecuteProcedure)
{
    TStoredProc procedure;
    procedure.SetDatabase(&database);
    procedure.SetStoredProcName(QStringLiteral("ROAD_COUNT"));
    // Builds the call text and the parameter list, which is why SQL and ParamByName can be used
    // before Open.
    procedure.Prepare();
    // The output N is left out of the call text and comes back as a field of the result instead.
    EXPECT_EQ(procedure.SQL(), QStringLiteral("execute procedure \"ROAD_COUNT\" :MIN_ID"));
    procedure.ParamByName(QStringLiteral("MIN_ID")).SetValue(2);
    procedure.Open();
    EXPECT_EQ(procedure.FieldByName(QStringLiteral("N")).AsInteger(), 1);
}

TEST_F(BdeFirebirdDatasetsTest, ATablePostsThroughTheDatabasesTransaction)
{
    TTable table;
    table.SetDatabase(&database);
    table.SetTableName(QStringLiteral("DISTRICTS"));
    table.Open();
    EXPECT_FALSE(table.CanModify()) << "a table without a key cannot be written back";
    // The same object moves on to another table without a Close call in between, so changing the
    // name must leave it ready to be opened again.
    table.SetTableName(QStringLiteral("ROADS"));
    table.SetIndexFieldNames(QStringLiteral("ID"));
    table.Open();
    ASSERT_TRUE(table.CanModify());
    // Ordered by ID, the last row is the one with ID 2, which is the row the query below looks up.
    table.Last();
    table.Edit();
    table.FieldByName(QStringLiteral("CATEGORY")).SetValue(5);
    table.Post();
    // The posted value has to be visible to a statement run through the same database object, with
    // no commit in between.
    const FetchedResult stored = database.Execute(QStringLiteral("select CATEGORY from ROADS where ID = ?"), {2}, true);
    ASSERT_EQ(stored.Rows.size(), 1u);
    EXPECT_EQ(stored.Rows[0][0].toInt(), 5);
}

} // namespace
