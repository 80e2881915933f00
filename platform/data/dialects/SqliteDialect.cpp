/*
 * Inserts a row into SQLite and hands back its key by one of two routes, chosen by the version
 * number given to the constructor. With RETURNING the insert yields the key itself and the base
 * class does the work. Otherwise the plain insert runs first and a select then reads the key from
 * the new row.
 */
#include "platform/data/dialects/SqlDialect.h"

#include "platform/data/fields/Field.h"

namespace {

// SQLite numbers versions as major * 1000000 + minor * 1000 + patch, so this is 3.35.0.
constexpr int firstVersionWithReturning = 3035000;

class SqliteDialect : public SqlDialect
{
public:
    explicit SqliteDialect(int versionNumber) : hasReturning(versionNumber >= firstVersionWithReturning) {}

    QString QuoteName(const QString &name) const override
    {
        return Quoted(name, QLatin1Char('"'), QLatin1Char('"'));
    }

    QString InsertSql(const QString &table, const QString &keyColumn,
                      const QStringList &columns) const override
    {
        const QString insert = InsertIntoSql(table, columns) + QLatin1Char(' ') + ValuesSql(int(columns.size()));
        if (!hasReturning)
            return insert;
        return insert + QStringLiteral(" RETURNING ") + QuoteName(keyColumn);
    }

    // Before RETURNING, the new row is found by last_insert_rowid(), which belongs to the
    // connection and so is not disturbed by other connections' inserts.
    using SqlDialect::InsertReturningKey;
    QVariant InsertReturningKey(const StatementRunner &run, const QString &table, const QString &keyColumn,
                                const QStringList &columns, const QVector<QVariant> &values) const override
    {
        if (hasReturning)
            return SqlDialect::InsertReturningKey(run, table, keyColumn, columns, values);
        CheckValueCount(table, columns, values);
        // No other insert may come between this and the select on the same connection, or
        // last_insert_rowid() would name another row.
        run(InsertSql(table, keyColumn, columns), values, false);
        // The row is found by its rowid, so the key column may be a different column.
        const QString select = QStringLiteral("SELECT %1 FROM %2 WHERE rowid = last_insert_rowid()")
                                   .arg(QuoteName(keyColumn), QuoteName(table));
        const FetchedResult result = run(select, {}, true);
        if (result.Rows.empty())
            RaiseNoKey(table);
        return result.Rows.front().front();
    }

private:
    bool hasReturning;
};

} // namespace

std::unique_ptr<SqlDialect> MakeSqliteDialect(int versionNumber)
{
    return std::make_unique<SqliteDialect>(versionNumber);
}
