/*
 * Hands over the rows of a select in portions while the driver still holds the rest, and reuses
 * prepared queries between cursors. OpenQtCursor makes a query of its own for each call, while
 * TQtCursorStatements keeps one per text and lends it out through a shared_ptr, whose use count
 * tells whether a cursor still holds it. Either way the QtCursor constructor runs the query, and
 * both kinds of fetch then go through NextRow.
 */
#include "platform/data/statements/QtCursor.h"

#include "platform/data/statements/QtStatement.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// Not a hard limit: queries that cursors still hold survive the sweep in Open, so the store can
// grow past it.
constexpr int maximumQueries = 200;

class QtCursor : public TRecordCursor
{
public:
    // Runs the query: prepared, with the values bound, or else the text as it is.
    QtCursor(std::shared_ptr<QSqlQuery> runQuery, const QString &sql, const QVector<QVariant> &values, bool prepared)
        : query(std::move(runQuery)), sql(sql)
    {
        for (int i = 0; i < values.size(); ++i)
            query->bindValue(i, values[i]);
        if (!(prepared ? query->exec() : query->exec(sql)))
            RaiseQtStatementError(query->lastError(), sql);
        if (!query->isSelect())
            throw EDatabaseError(QStringLiteral("Запрос не возвращает набор данных\nЗапрос: %1").arg(sql));
        columns = ColumnsOfRecord(query->record());
    }

    ~QtCursor() override
    {
        // NextRow has already finished a query read to its end; one left midway is finished here,
        // so that a kept query can run again for a later cursor.
        if (!done)
            query->finish();
    }

    const std::vector<FetchedResult::Column> &Columns() const override { return columns; }

    bool Fetch(std::vector<QVector<QVariant>> &rows, int count) override
    {
        // True means that count rows were added, not that more follow: with 5 rows and a count of
        // 5 the first call gives true and the next one false. Rows added before the end was met
        // stay in place.
        while (count-- > 0) {
            if (!NextRow())
                return false;
            QVector<QVariant> &row = rows.emplace_back();
            row.reserve(columns.size());
            AppendValues(row);
        }
        return true;
    }

    // The driver's values go straight into the sink's rows.
    bool FetchInto(TRowSink &sink, int count) override
    {
        while (count-- > 0) {
            if (!NextRow())
                return false;
            AppendValues(sink.AddRow(int(columns.size())));
        }
        return true;
    }

private:
    // Moves to the next row; once there is none, lets go of the statement and gives false.
    bool NextRow()
    {
        if (done)
            return false;
        if (query->next())
            return true;
        // next() gives false both at the end and on a failure; only the error tells them apart.
        if (query->lastError().isValid())
            RaiseQtStatementError(query->lastError(), sql);
        query->finish();
        done = true;
        return false;
    }

    template <typename Row>
    void AppendValues(Row &row) const
    {
        const int width = int(columns.size());
        for (int i = 0; i < width; ++i)
            row.append(query->value(i));
    }

    std::shared_ptr<QSqlQuery> query;
    QString sql;
    std::vector<FetchedResult::Column> columns;
    bool done = false;
};

} // namespace

std::unique_ptr<TRecordCursor> OpenQtCursor(const QSqlDatabase &database, const QString &sql,
                                            const QVector<QVariant> &values)
{
    auto query = std::make_shared<QSqlQuery>(database);
    query->setForwardOnly(true);
    if (values.isEmpty())
        return std::make_unique<QtCursor>(query, sql, values, false);
    if (!query->prepare(sql))
        RaiseQtStatementError(query->lastError(), sql);
    return std::make_unique<QtCursor>(query, sql, values, true);
}

std::unique_ptr<TRecordCursor> TQtCursorStatements::Open(const QSqlDatabase &database, const QString &sql,
                                                          const QVector<QVariant> &values)
{
    if (values.isEmpty())
        return OpenQtCursor(database, sql, values);
    // Texts that embed changing conditions would pile up: the free queries go when there are many.
    if (queries.size() >= maximumQueries && !queries.contains(sql))
        queries.removeIf([](const auto &entry) { return entry.value().use_count() == 1; });
    std::shared_ptr<QSqlQuery> &kept = queries[sql];
    // A query a cursor still reads from cannot serve another one.
    std::shared_ptr<QSqlQuery> query = kept && kept.use_count() == 1 ? kept : nullptr;
    if (!query) {
        query = std::make_shared<QSqlQuery>(database);
        query->setForwardOnly(true);
        if (!query->prepare(sql)) {
            // The lookup above has already added an entry for a new text, so it is taken out
            // before the throw. The reference kept is invalid from here on.
            queries.remove(sql);
            RaiseQtStatementError(query->lastError(), sql);
        }
        // While the kept query is busy, the new one serves this cursor alone and goes with it.
        if (!kept)
            kept = query;
    }
    try {
        return std::make_unique<QtCursor>(query, sql, values, true);
    } catch (...) {
        // A constructor that throws leaves no destructor to finish the query, so the entry is
        // dropped and the next Open prepares the text afresh.
        queries.remove(sql);
        throw;
    }
}
