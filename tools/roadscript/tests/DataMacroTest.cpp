#include "library/data/backends/ado/LinkedADODatabase.h"
#include "library/data/backends/ado/LinkedADOTable.h"
#include "library/data/backends/bde/LinkedBDEDatabase.h"
#include "library/data/backends/bde/LinkedBDETable.h"
#include "library/data/documents/DatabaseInterface.h"
#include "library/data/items/LinkedDatabaseFolder.h"
#include "platform/data/ado/ADOConnection.h"
#include "platform/data/tests/TargetDatabase.h"
#include "tools/roadscript/tests/DataUnitsOnce.h"
#include "tools/roadscript/tests/RoadScriptRun.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A table of roads on a target database and a stored document ("roads.gdi") with a database
// "Дороги" over it and a table definition "Дороги района" of the table, and a database "Учёт"
// that asks for its login with a table definition "Дороги учёта".
class DataMacroTest : public ::testing::TestWithParam<TargetDatabase::Kind>
{
protected:
    void SetUp() override
    {
        EnsureDataUnits();
        target = TargetDatabase::Create(GetParam());
        if (!target)
            GTEST_SKIP() << "the server of this kind is not configured";
        Execute(QStringLiteral("create table roads (id integer primary key, name varchar(40), km real)"));
        Execute(QStringLiteral("insert into roads values (1, 'М-1', 12.5), (2, 'М-2', 3.25), (3, 'Р-21', null), "
                               "(4, 'А-108', 40.125), (5, 'Р-22', 0.5)"));
        TDatabaseInterface document;
        auto *database = new TLinkedADODatabase(document);
        database->SetName(QStringLiteral("Дороги"));
        database->SetConnectionString(target->connectionString);
        database->SetLoginPrompt(false);
        auto *table = new TLinkedADOTable(*database, &database->Items());
        table->SetName(QStringLiteral("Дороги района"));
        table->TableName = QStringLiteral("roads");
        auto *asking = new TLinkedBDEDatabase(document);
        asking->SetName(QStringLiteral("Учёт"));
        asking->SetDriverName(target->bdeDriver);
        asking->SetParams(target->bdeParams);
        asking->SetLoginPrompt(true);
        auto *askingTable = new TLinkedBDETable(*asking, &asking->Items());
        askingTable->SetName(QStringLiteral("Дороги учёта"));
        askingTable->TableName = QStringLiteral("roads");
        document.SaveAs(folder.filePath(QStringLiteral("roads.gdi")));
    }

    void Execute(const QString &sql)
    {
        Connection().Execute(sql, {}, false);
    }

    // The first column of the first row of a query.
    QVariant Ask(const QString &sql)
    {
        const FetchedResult answer = Connection().Execute(sql, {}, true);
        return answer.Rows.empty() || answer.Rows.front().isEmpty() ? QVariant() : answer.Rows.front().front();
    }

    TADOConnection &Connection()
    {
        if (!connection.Connected()) {
            connection.SetLoginPrompt(false);
            connection.SetConnectionString(target->connectionString);
            connection.Open();
        }
        return connection;
    }

    std::unique_ptr<TargetDatabase> target;
    TADOConnection connection;
    QTemporaryDir folder;
};

// A macro opens the stored document, sums a column over every record as SQL sums it, edits and
// posts a record that SQL then reads, adds a browser item and a calculated field that the
// calculator fills per record, and saves; a second run finds both again.
TEST_P(DataMacroTest, AMacroSumsEditsAndExtendsALinkedDefinitionAndFindsItAgain)
{
    const double sum = Ask(QStringLiteral("select sum(km) from roads")).toDouble();
    const Outcome edited = RoadScript(QStringLiteral("DataDocuments.mjs"), QStringLiteral("edit"), folder);
    ASSERT_EQ(edited.Code, 0) << Shown(edited);
    const QStringList lines = edited.Output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2) << Shown(edited);
    EXPECT_EQ(lines[0], QStringLiteral("записей 5 сумма %1").arg(sum)) << Shown(edited);
    EXPECT_EQ(lines[1], QStringLiteral("вычислено 4")) << Shown(edited);
    EXPECT_EQ(Ask(QStringLiteral("select name from roads where id = 2")).toString(), QStringLiteral("Объездная"));
    EXPECT_EQ(Ask(QStringLiteral("select km from roads where id = 2")).toDouble(), 7.75);
    EXPECT_EQ(Ask(QStringLiteral("select count(*) from roads")).toInt(), 5);

    const Outcome reopened = RoadScript(QStringLiteral("DataDocuments.mjs"), QStringLiteral("reopen"), folder);
    ASSERT_EQ(reopened.Code, 0) << Shown(reopened);
    EXPECT_EQ(reopened.Output, QStringLiteral("Название km*2 25\n")) << Shown(reopened);
}

// Failures of the layer reach the macro as errors with the layer's message, and nothing is
// written: a value of the wrong kind, a value set outside editing, editing a read-only table; a
// missing table gives no dataset and the definition's reason.
TEST_P(DataMacroTest, FailuresOfTheLayerAreScriptErrorsAndWriteNothing)
{
    const Outcome run = RoadScript(QStringLiteral("DataDocuments.mjs"), QStringLiteral("failures"), folder);
    ASSERT_EQ(run.Code, 0) << Shown(run);
    const QStringList lines = run.Output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 4) << Shown(run);
    EXPECT_EQ(lines[0], QStringLiteral("неверное значение: Значение поля \"km\" не является числом")) << Shown(run);
    EXPECT_GT(lines[1].size(), QStringLiteral("не в правке: ").size()) << Shown(run);
    EXPECT_GT(lines[2].size(), QStringLiteral("только чтение: false ").size()) << Shown(run);
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("только чтение: false "))) << Shown(run);
    EXPECT_GT(lines[3].size(), QStringLiteral("нет таблицы: null ").size()) << Shown(run);
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral("нет таблицы: null "))) << Shown(run);
    EXPECT_EQ(Ask(QStringLiteral("select km from roads where id = 1")).toDouble(), 12.5);
}

// A database that asks for its login is answered without a dialog: by its stored user name, or
// by what the macro gave (a user the server does not know is refused with the server's reason).
TEST_P(DataMacroTest, ALoginIsAnsweredByTheMacroOrTheStoredUserNeverByADialog)
{
    const Outcome stored = RoadScript(QStringLiteral("DataDocuments.mjs"), QStringLiteral("login"), folder);
    ASSERT_EQ(stored.Code, 0) << Shown(stored);
    EXPECT_EQ(stored.Output, QStringLiteral("записей 5\n")) << Shown(stored);
    if (GetParam() != TargetDatabase::PostgreSql)
        return;
    const Outcome given = RoadScript(QStringLiteral("DataDocuments.mjs"), QStringLiteral("loginAsStranger"), folder);
    ASSERT_EQ(given.Code, 0) << Shown(given);
    EXPECT_TRUE(given.Output.startsWith(QStringLiteral("null "))) << Shown(given);
    EXPECT_TRUE(given.Output.contains(QStringLiteral("stranger"))) << Shown(given);
}

INSTANTIATE_TEST_SUITE_P(Targets, DataMacroTest, ::testing::Values(TargetDatabase::Sqlite, TargetDatabase::PostgreSql),
                         [](const auto &info) {
                             return std::string(info.param == TargetDatabase::Sqlite ? "SQLite" : "PostgreSQL");
                         });

} // namespace
