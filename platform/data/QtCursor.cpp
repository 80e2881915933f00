/*
 * Opens a query on a Qt connection and hands its rows over in portions. The constructor runs the
 * query and settles the columns, so a failing statement raises before a cursor exists; Fetch then
 * moves forward through the rows until the end.
 */
#include "platform/data/QtCursor.h"

#include "platform/data/QtStatement.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

class QtCursor : public TRecordCursor
{
public:
    QtCursor(const QSqlDatabase &database, const QString &sql, const QVector<QVariant> &values)
        : query(database), sql(sql)
    {
        // Has to be set before the query runs; the driver then need not keep rows already passed.
        query.setForwardOnly(true);
        bool ran = false;
        if (values.isEmpty()) {
            // Without values the text is run directly, with no separate prepare step.
            ran = query.exec(sql);
        } else if (query.prepare(sql)) {
            for (const QVariant &value : values)
                query.addBindValue(value);
            ran = query.exec();
        }
        // Covers a failed prepare as well, since ran is then still false.
        if (!ran)
            RaiseQtStatementError(query.lastError(), sql);
        if (!query.isSelect())
            throw EDatabaseError(QStringLiteral("Запрос не возвращает набор данных\nЗапрос: %1").arg(sql));
        columns = ColumnsOfRecord(query.record());
    }

    const std::vector<FetchedResult::Column> &Columns() const override { return columns; }

    bool Fetch(std::vector<QVector<QVariant>> &rows, int count) override
    {
        if (done)
            return false;
        const int width = int(columns.size());
        while (count-- > 0) {
            // next() gives false both at the end and on a failure, so the last error tells a
            // broken read from a finished one.
            if (!query.next()) {
                if (query.lastError().isValid())
                    RaiseQtStatementError(query.lastError(), sql);
                query.finish();
                done = true;
                // Rows added earlier in this call stay in rows: with 5 left and a count of 20, the
                // caller gets 5 rows and false.
                return false;
            }
            QVector<QVariant> row;
            row.reserve(width);
            for (int i = 0; i < width; ++i)
                row << query.value(i);
            rows.push_back(std::move(row));
        }
        return true;
    }

private:
    QSqlQuery query;
    QString sql;
    std::vector<FetchedResult::Column> columns;
    bool done = false;
};

} // namespace

std::unique_ptr<TRecordCursor> OpenQtCursor(const QSqlDatabase &database, const QString &sql,
                                            const QVector<QVariant> &values)
{
    return std::make_unique<QtCursor>(database, sql, values);
}
