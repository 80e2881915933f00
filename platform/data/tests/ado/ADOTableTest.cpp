/*
 * Checks TADOTable and TADODataSet against real databases, running each test once for SQLite and
 * once for PostgreSQL. SetUp gives every test a fresh database with the same three roads and four
 * sections, so a test may change rows without disturbing the others. The expected lists follow
 * from those rows and are mostly read through Column.
 */
#include "platform/data/ado/ADODataSet.h"
#include "platform/data/ado/ADOTable.h"
#include "platform/data/dataset/DataSource.h"
#include "platform/data/tests/TargetDatabase.h"

#include <gtest/gtest.h>

namespace {

// Roads and their sections in one target database; the road table's name needs quoting.
class ADOTableTest : public ::testing::TestWithParam<TargetDatabase::Kind>
{
protected:
    void SetUp() override
    {
        target = TargetDatabase::Create(GetParam());
        // A skip in SetUp keeps the test body from running, so the tests use the connection
        // without checking the target.
        if (!target)
            GTEST_SKIP() << "the server of this kind is not configured";
        connection.SetLoginPrompt(false);
        connection.SetConnectionString(target->connectionString);
        // The rows are out of order on purpose: by name the roads come as 2, 1, 3, unlike by id.
        // Road 1 has sections at km 7 and 1, road 2 at km 5 and 3, and road 3 has none.
        for (const char *sql : {"create table \"road list\" (id integer primary key, name varchar(20))",
                                "create table sections (id integer primary key, road integer, km integer)",
                                "insert into \"road list\" values (1, 'Б'), (2, 'А'), (3, 'В')",
                                "insert into sections values (10, 2, 5), (11, 1, 7), (12, 2, 3), (13, 1, 1)"})
            connection.Execute(QString::fromUtf8(sql), {}, false);
    }

    // Walks the whole data set and leaves it at its end, so a test that edits afterwards has to go
    // back with First.
    static QStringList Column(TDataSet &dataSet, const QString &field)
    {
        QStringList values;
        for (dataSet.First(); !dataSet.Eof(); dataSet.Next())
            values.append(dataSet.FieldByName(field).AsString());
        return values;
    }

    // Declared before the connection and therefore destroyed after it: the connection is gone by
    // the time the database is removed.
    std::unique_ptr<TargetDatabase> target;
    TADOConnection connection;
};

TEST_P(ADOTableTest, IndexFieldNamesOrderTheRowsOfAQuotedTable)
{
    TADOTable table;
    table.SetConnection(&connection);
    table.SetTableName(QStringLiteral("road list"));
    table.SetIndexFieldNames(QStringLiteral("name"));
    table.Open();
    EXPECT_EQ(Column(table, QStringLiteral("id")), (QStringList{"2", "1", "3"}));
    // The table is still open here; the second Open is expected to read the rows again in the new
    // order.
    table.SetIndexFieldNames(QStringLiteral("id"));
    table.Open();
    EXPECT_EQ(Column(table, QStringLiteral("id")), (QStringList{"1", "2", "3"}));
}

TEST_P(ADOTableTest, ANameThatTriesToCloseItsQuotesStaysOneName)
{
    TADOTable table;
    table.SetConnection(&connection);
    // Put between quotes unchanged, this name would end the select after "sections" and add a
    // statement that drops "road list". Quoted properly it names a table that does not exist, so
    // Open fails and the three roads remain.
    table.SetTableName(QStringLiteral("sections\"; drop table \"road list"));
    EXPECT_THROW(table.Open(), EDatabaseError);
    TADOTable roads;
    roads.SetConnection(&connection);
    roads.SetTableName(QStringLiteral("road list"));
    roads.Open();
    EXPECT_EQ(roads.RecordCount(), 3);
}

TEST_P(ADOTableTest, ADetailFollowsItsMasterAndEditsUnlessReadOnly)
{
    TADOTable roads;
    roads.SetConnection(&connection);
    roads.SetTableName(QStringLiteral("road list"));
    roads.SetIndexFieldNames(QStringLiteral("id"));
    TDataSource source;
    source.SetDataSet(&roads);
    TADOTable sections;
    sections.SetConnection(&connection);
    sections.SetTableName(QStringLiteral("sections"));
    sections.SetMasterSource(&source);
    sections.SetMasterFields(QStringLiteral("id"));
    // The first index field, road, is matched with the master's id; km then orders the sections
    // within one road.
    sections.SetIndexFieldNames(QStringLiteral("road;km"));
    roads.Open();
    sections.Open();
    EXPECT_EQ(Column(sections, QStringLiteral("km")), (QStringList{"1", "7"}));
    // Moving the master is enough: the detail is not opened again by the test, yet shows road 2
    // and then, for road 3, nothing.
    roads.Next();
    EXPECT_EQ(Column(sections, QStringLiteral("km")), (QStringList{"3", "5"}));
    roads.Next();
    EXPECT_TRUE(Column(sections, QStringLiteral("km")).isEmpty());

    roads.First();
    ASSERT_TRUE(sections.CanModify());
    sections.First();
    sections.Edit();
    // Road 1 has km 1 and 7, and the first of them becomes 9. After the next Open it sorts behind
    // 7, which shows that the change reached the database.
    sections.FieldByName(QStringLiteral("km")).SetAsInteger(9);
    sections.Post();
    sections.Open();
    EXPECT_EQ(Column(sections, QStringLiteral("km")), (QStringList{"7", "9"}));
    sections.SetReadOnly(true);
    sections.Open();
    EXPECT_FALSE(sections.CanModify());
}

TEST_P(ADOTableTest, MoreMasterFieldsThanIndexFieldsOrNoNameAreRefused)
{
    TADOTable roads;
    roads.SetConnection(&connection);
    // No table name has been set yet.
    EXPECT_THROW(roads.Open(), EDatabaseError);
    roads.SetTableName(QStringLiteral("road list"));
    TDataSource source;
    source.SetDataSet(&roads);
    TADOTable sections;
    sections.SetConnection(&connection);
    sections.SetTableName(QStringLiteral("sections"));
    sections.SetMasterSource(&source);
    sections.SetMasterFields(QStringLiteral("id;name"));
    sections.SetIndexFieldNames(QStringLiteral("road"));
    roads.Open();
    // Two master fields stand against one index field, so "name" has no field to be compared with.
    EXPECT_THROW(sections.Open(), EDatabaseError);
}

TEST_P(ADOTableTest, ADataSetRunsTextOrReadsATableAndRefusesAFile)
{
    TADODataSet dataSet;
    dataSet.SetConnection(&connection);
    dataSet.SetCommandText(QStringLiteral("select km from sections where road = 2 order by km"));
    // The number 9 goes in beside the two named types and is expected to run the text just as they
    // do.
    for (const int type : {int(cmdUnknown), int(cmdText), 9}) {
        dataSet.SetCommandType(type);
        dataSet.Open();
        EXPECT_EQ(Column(dataSet, QStringLiteral("km")), (QStringList{"3", "5"})) << type;
    }
    // From here the command text is a table name, with a space that needs quoting, and the order
    // comes from the index fields.
    dataSet.SetCommandText(QStringLiteral("road list"));
    dataSet.SetIndexFieldNames(QStringLiteral("name"));
    for (const TCommandType type : {cmdTable, cmdTableDirect}) {
        dataSet.SetCommandType(type);
        dataSet.Open();
        EXPECT_EQ(Column(dataSet, QStringLiteral("id")), (QStringList{"2", "1", "3"})) << type;
    }
    dataSet.SetCommandType(cmdFile);
    EXPECT_THROW(dataSet.Open(), EDatabaseError);
    // The data set was open after the loop; the refused Open must not leave it showing the old
    // rows.
    EXPECT_FALSE(dataSet.Active());
}

// Without a configured PostgreSQL server its half of the tests is skipped in SetUp, not failed.
INSTANTIATE_TEST_SUITE_P(Targets, ADOTableTest,
                         ::testing::Values(TargetDatabase::Sqlite, TargetDatabase::PostgreSql));

} // namespace
