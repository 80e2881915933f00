/*
 * Builds the parts of an insert that dialects share, and runs the insert to get the new row's key.
 * The dialect supplies the full statement through InsertSql, a runner executes it, and the first
 * value of the first row is taken as the key. The overload for a database only wraps it in such a
 * runner. Built texts are kept per thread, so they need no lock.
 */
#include "platform/data/dialects/SqlDialect.h"

#include "platform/data/fields/Field.h"
#include "platform/data/statements/QtStatement.h"

#include <QHash>
#include <typeinfo>

SqlDialect::~SqlDialect() = default;

QString SqlDialect::Quoted(const QString &name, QChar open, QChar close)
{
    // With square brackets a]b becomes [a]]b]; the opening character needs no doubling, since only
    // the closing one can end the name.
    return open + QString(name).replace(close, QString(2, close)) + close;
}

namespace {

// Insert texts kept at most; all are dropped when the store is full.
constexpr int maximumInsertTexts = 500;

} // namespace

// The texts are kept by dialect, table and columns: an import runs the same few inserts for
// every row, and quoting their names each time costs more than the look-up.
QString SqlDialect::InsertIntoSql(const QString &table, const QStringList &columns) const
{
    thread_local QHash<QString, QString> texts;
    // The class name is part of the key because dialects quote differently. The separator keeps
    // columns "ab", "c" apart from "a", "bc".
    const QString key = QLatin1String(typeid(*this).name()) + QChar(0x1f) + table + QChar(0x1f) +
                        columns.join(QChar(0x1f));
    const auto found = texts.constFind(key);
    if (found != texts.constEnd())
        return *found;
    if (texts.size() >= maximumInsertTexts)
        texts.clear();
    QStringList quoted;
    for (const QString &column : columns)
        quoted << QuoteName(column);
    // Both names go into one arg call, so a "%2" inside a table name is not taken for a place
    // marker.
    return *texts.insert(key, QStringLiteral("INSERT INTO %1 (%2)").arg(QuoteName(table), quoted.join(QLatin1String(", "))));
}

QString SqlDialect::ValuesSql(int count)
{
    // The text depends on the count alone: 3 gives "VALUES (?, ?, ?)".
    thread_local QHash<int, QString> texts;
    const auto found = texts.constFind(count);
    if (found != texts.constEnd())
        return *found;
    QStringList markers;
    for (int i = 0; i < count; ++i)
        markers << QStringLiteral("?");
    return *texts.insert(count, QStringLiteral("VALUES (%1)").arg(markers.join(QLatin1String(", "))));
}

void SqlDialect::CheckValueCount(const QString &table, const QStringList &columns,
                                 const QVector<QVariant> &values)
{
    // Markers are counted from the columns but filled from the values, so a difference is caught
    // before anything runs.
    if (columns.size() != values.size())
        throw EDatabaseError(QStringLiteral("Число столбцов (%1) не совпадает с числом значений (%2) при добавлении строки в таблицу \"%3\"")
                                 .arg(columns.size())
                                 .arg(values.size())
                                 .arg(table));
}

void SqlDialect::RaiseNoKey(const QString &table)
{
    throw EDatabaseError(QStringLiteral("Добавление строки в таблицу \"%1\" не вернуло её ключ").arg(table));
}

QVariant SqlDialect::InsertReturningKey(const StatementRunner &run, const QString &table,
                                        const QString &keyColumn, const QStringList &columns,
                                        const QVector<QVariant> &values) const
{
    CheckValueCount(table, columns, values);
    // Rows are asked for because the key comes back as one.
    const FetchedResult result = run(InsertSql(table, keyColumn, columns), values, true);
    if (result.Rows.empty() || result.Rows.front().isEmpty())
        RaiseNoKey(table);
    return result.Rows.front().front();
}

QVariant SqlDialect::InsertReturningKey(const QSqlDatabase &database, const QString &table,
                                        const QString &keyColumn, const QStringList &columns,
                                        const QVector<QVariant> &values) const
{
    // Capturing by reference is enough, as the runner is used only within this call.
    const StatementRunner run = [&](const QString &sql, const QVector<QVariant> &bound, bool wantRows) {
        return ExecuteQtStatement(database, sql, bound, wantRows);
    };
    // Goes through the virtual overload, so a dialect that overrides it is used here too.
    return InsertReturningKey(run, table, keyColumn, columns, values);
}
