/*
 * Reads a generated SQLite result set through an ADO connection and query, forward and then
 * backward, and compares each row as one comma-joined text. The rows come from a recursive query,
 * so no table has to be filled first. The target is declared before the connection and the query,
 * and so outlives both.
 */
#include "platform/data/ado/ADOConnection.h"
#include "platform/data/ado/ADOQuery.h"
#include "platform/data/tests/TargetDatabase.h"
#include "platform/testing/QtPrinters.h"

#include <QStringList>
#include <gtest/gtest.h>

// Rows come in batches from the driver straight into the records; records wider than the
// values a record holds in itself keep every column.
TEST(RecordBatches, EveryValueOfWideRowsReadsBackForwardAndBackward)
{
    const auto target = TargetDatabase::Create(TargetDatabase::Sqlite);
    TADOConnection connection;
    connection.SetConnectionString(target->connectionString);
    QStringList columns;
    // Both %1 marks take the same number, so column C3 of row 2 holds 2 * 3 = 6.
    for (int c = 0; c < 10; ++c)
        columns << QStringLiteral("i * %1 AS C%1").arg(c);
    columns << QStringLiteral("'Дорога ' || i AS NAME") << QStringLiteral("NULL AS EMPTY");
    TADOQuery query;
    query.SetConnection(&connection);
    // Seven rows in batches of three arrive as 3, 3 and 1, which covers full batches and a last
    // one that is partly filled.
    query.SetBatchSize(3);
    query.SetSQL(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                                "WHERE i < 7) SELECT ") +
                 columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM n ORDER BY i"));
    query.Open();
    ASSERT_EQ(query.FieldCount(), 12);
    const auto rowOf = [&] {
        QStringList values;
        for (int c = 0; c < query.FieldCount(); ++c)
            values << (query.Field(c).IsNull() ? QStringLiteral("null") : query.Field(c).AsString());
        return values.join(QLatin1Char(','));
    };
    const auto expected = [](int i) {
        QStringList values;
        for (int c = 0; c < 10; ++c)
            values << QString::number(i * c);
        return (values << QStringLiteral("Дорога %1").arg(i) << QStringLiteral("null"))
            .join(QLatin1Char(','));
    };
    int i = 0;
    for (query.First(); !query.Eof(); query.Next())
        EXPECT_EQ(rowOf(), expected(++i));
    EXPECT_EQ(i, 7);
    // i is still 7 from the forward pass and counts down after each comparison, so reaching 0
    // proves that no row was skipped or repeated.
    for (query.Last(); !query.Bof(); query.Prior())
        EXPECT_EQ(rowOf(), expected(i--));
    EXPECT_EQ(i, 0);
}
