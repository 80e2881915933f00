// A dataset against a plain forward-only QSqlQuery loop over the same 200,000-row query, on
// SQLite and, when ROADDATA_TEST_PG_HOST and ROADDATA_TEST_PG_PORT name a server, on
// PostgreSQL. The plain loop reads every value once; the dataset pass goes from First to Eof
// reading every field, then back to the start with Prior. Prints each side's best time of the
// passes (the sides taking turns) and the plain/dataset ratio per engine (target: at least 0.7).
#include "platform/base/Application.h"
#include "platform/data/ado/ADOQuery.h"
#include "platform/data/tests/TargetDatabase.h"

#include <QElapsedTimer>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <limits>

namespace {

constexpr int rowCount = 200000;
const QString selectRows = QStringLiteral("SELECT ID, NAME, LENGTH, BORN FROM ROWS_200K ORDER BY ID");

void FillTable(TADOConnection &connection, TargetDatabase::Kind kind)
{
    connection.Execute(QStringLiteral("CREATE TABLE ROWS_200K (ID integer primary key, NAME varchar(40), "
                                      "LENGTH double precision, BORN date)"),
                       {}, false);
    const QString series = kind == TargetDatabase::Sqlite
                               ? QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                                "INSERT INTO ROWS_200K SELECT i, 'Дорога ' || i, i * 0.5, date('2024-01-01') FROM n")
                               : QStringLiteral("INSERT INTO ROWS_200K SELECT i, 'Дорога ' || i, i * 0.5, date '2024-01-01' "
                                                "FROM generate_series(1, %1) AS i");
    connection.Execute(series.arg(rowCount), {}, false);
}

// Gives a checksum so that the reads cannot be left out.
qint64 PlainLoop(TADOConnection &connection)
{
    QSqlQuery query(connection.Database());
    query.setForwardOnly(true);
    if (!query.exec(selectRows))
        qFatal("the plain query failed");
    qint64 sum = 0;
    while (query.next())
        for (int i = 0; i < 4; ++i)
            sum += query.value(i).isNull() ? 0 : 1;
    return sum;
}

qint64 DataSetPass(TADOConnection &connection)
{
    TADOQuery query;
    query.SetConnection(&connection);
    query.SetSQL(selectRows);
    query.Open();
    qint64 sum = 0;
    const int fields = query.FieldCount();
    for (query.First(); !query.Eof(); query.Next())
        for (int i = 0; i < fields; ++i)
            sum += query.Field(i).IsNull() ? 0 : 1;
    while (!query.Bof()) {
        for (int i = 0; i < fields; ++i)
            sum += query.Field(i).IsNull() ? 0 : 1;
        query.Prior();
    }
    return sum;
}

void BM_DataSetAgainstPlainQuery(benchmark::State &state)
{
    const auto kind = TargetDatabase::Kind(state.range(0));
    std::unique_ptr<TargetDatabase> database = TargetDatabase::Create(kind);
    if (!database) {
        state.SkipWithError("no PostgreSQL server configured");
        return;
    }
    TADOConnection connection;
    connection.SetConnectionString(database->connectionString);
    FillTable(connection, kind);
    // Each side's best pass; the sides take turns.
    double plainSeconds = std::numeric_limits<double>::max();
    double dataSetSeconds = std::numeric_limits<double>::max();
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const qint64 plain = PlainLoop(connection);
        plainSeconds = std::min(plainSeconds, timer.nsecsElapsed() / 1e9);
        timer.restart();
        const qint64 read = DataSetPass(connection);
        dataSetSeconds = std::min(dataSetSeconds, timer.nsecsElapsed() / 1e9);
        if (read != 2 * plain)
            qFatal("the dataset read %lld values, the plain loop %lld", read, plain);
    }
    state.counters["plain_s"] = plainSeconds;
    state.counters["dataset_s"] = dataSetSeconds;
    state.counters["ratio"] = plainSeconds / dataSetSeconds;
    state.SetLabel(kind == TargetDatabase::Sqlite ? "SQLite" : "PostgreSQL");
}
BENCHMARK(BM_DataSetAgainstPlainQuery)->Arg(TargetDatabase::Sqlite)->Arg(TargetDatabase::PostgreSql)
    ->Unit(benchmark::kSecond)->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    TApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
