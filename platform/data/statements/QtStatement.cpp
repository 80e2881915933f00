/*
 * Runs a statement on a Qt connection and turns what the driver gives into the platform's result
 * and errors. ExecuteQtStatement runs the text and passes the query to TakeQtResult, which copies
 * the rows out, so that the result outlives the query. Qt reports failures through return values
 * and lastError; RaiseQtStatementError turns them into exceptions, and so each step has to check
 * for them itself.
 */
#include "platform/data/statements/QtStatement.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

std::vector<FetchedResult::Column> ColumnsOfRecord(const QSqlRecord &record)
{
    std::vector<FetchedResult::Column> columns;
    for (int i = 0; i < record.count(); ++i) {
        const QSqlField field = record.field(i);
        const TFieldType type = FieldTypeFromMetaType(field.metaType().id());
        // Only text columns carry a size. Qt gives a negative length when it is unknown, and that
        // becomes 0.
        const int size = type == ftWideString ? std::max(0, field.length()) : 0;
        columns.push_back({field.name(), type, size});
    }
    return columns;
}

namespace {

// A statement without values runs as it is: PostgreSQL prepares only queries and data
// changes, not CREATE, DROP and the like.
bool Run(QSqlQuery &query, const QString &sql, const QVector<QVariant> &values)
{
    if (values.isEmpty())
        return query.exec(sql);
    // A refused prepare and a refused exec both give false; the caller finds the reason in the
    // query's lastError.
    if (!query.prepare(sql))
        return false;
    for (const QVariant &value : values)
        query.addBindValue(value);
    return query.exec();
}

} // namespace

// Unsigned types fall in with the signed ones of their width. A meta type without a case, such as
// QUuid, gives ftUnknown and no error.
TFieldType FieldTypeFromMetaType(int metaTypeId)
{
    switch (metaTypeId) {
    case QMetaType::QString:
    case QMetaType::QChar:
        return ftWideString;
    case QMetaType::Short:
    case QMetaType::UShort:
        return ftSmallint;
    case QMetaType::Int:
    case QMetaType::UInt:
        return ftInteger;
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return ftLargeint;
    case QMetaType::Double:
    case QMetaType::Float:
        return ftFloat;
    case QMetaType::QDate:
        return ftDate;
    case QMetaType::QTime:
        return ftTime;
    case QMetaType::QDateTime:
        return ftDateTime;
    case QMetaType::QByteArray:
        return ftBlob;
    case QMetaType::Bool:
        return ftBoolean;
    default:
        return ftUnknown;
    }
}

namespace {

// "connection lost ()" becomes "connection lost", while "syntax error (42601)" stays whole. The
// first trim uncovers a pair followed by a line break, the second removes the space that stood
// before it.
QString WithoutEmptyCode(const QString &text)
{
    const QString trimmed = text.trimmed();
    return trimmed.endsWith(QLatin1String("()")) ? trimmed.chopped(2).trimmed() : trimmed;
}

// The database's words and the driver's, as Qt joins them.
QString FullErrorText(const QSqlError &error)
{
    const QString database = WithoutEmptyCode(error.databaseText());
    const QString driver = error.driverText().trimmed();
    return database.isEmpty() || driver.isEmpty() ? database + driver : database + QLatin1Char(' ') + driver;
}

} // namespace

// Both texts go in with one arg call, which replaces the markers in a single pass: a "%2" inside
// the error or the statement stays as it is.
EStatementError::EStatementError(const QSqlError &error, const QString &sql)
    : EDatabaseError(QStringLiteral("Ошибка выполнения запроса: %1\nЗапрос: %2").arg(FullErrorText(error), sql)),
      cause(QtErrorCause(error))
{
}

QString QtErrorCause(const QSqlError &error)
{
    const QString database = WithoutEmptyCode(error.databaseText());
    return database.isEmpty() ? error.driverText().trimmed() : database;
}

void RaiseQtStatementError(const QSqlError &error, const QString &sql)
{
    throw EStatementError(error, sql);
}

FetchedResult ExecuteQtStatement(const QSqlDatabase &database, const QString &sql,
                                 const QVector<QVariant> &values, bool wantRows)
{
    QSqlQuery query(database);
    query.setForwardOnly(true);
    if (!Run(query, sql, values))
        RaiseQtStatementError(query.lastError(), sql);
    return TakeQtResult(query, sql, wantRows);
}

FetchedResult TakeQtResult(QSqlQuery &query, const QString &sql, bool wantRows)
{
    FetchedResult result;
    result.RowsAffected = query.numRowsAffected();
    if (!wantRows)
        return result;
    if (!query.isSelect())
        throw EDatabaseError(QStringLiteral("Запрос не возвращает набор данных\nЗапрос: %1").arg(sql));
    result.Columns = ColumnsOfRecord(query.record());
    while (query.next()) {
        QVector<QVariant> row;
        row.reserve(int(result.Columns.size()));
        for (int i = 0; i < int(result.Columns.size()); ++i)
            row << query.value(i);
        result.Rows.push_back(std::move(row));
    }
    // The loop also ends when reading fails; without this check a result cut short would pass for
    // a whole one.
    if (query.lastError().isValid())
        RaiseQtStatementError(query.lastError(), sql);
    return result;
}
