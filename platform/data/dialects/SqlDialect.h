#pragma once

#include "platform/data/dataset/DataSet.h"

#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>

class QSqlDatabase;

// What differs between the SQL of the target back-ends: how names are quoted and how a new
// row gives back its own key. Table and column names are written into statements (quoted);
// every value is bound to a "?" marker.
class SqlDialect
{
public:
    virtual ~SqlDialect();

    // The name as a quoted identifier, its quote characters doubled.
    virtual QString QuoteName(const QString &name) const = 0;

    // The insert of the columns into the table, one "?" per column. Where the back-end can,
    // the statement gives back the new row's key column as its one result row.
    virtual QString InsertSql(const QString &table, const QString &keyColumn,
                                          const QStringList &columns) const = 0;

    // Runs a statement with its values bound in order; with wantRows, gives its rows.
    using StatementRunner =
        std::function<FetchedResult(const QString &sql, const QVector<QVariant> &values, bool wantRows)>;

    // Inserts one row and gives the key the database gave it. Raises EDatabaseError when the
    // columns and values differ in number, when the insert fails or when no key comes back.
    virtual QVariant InsertReturningKey(const StatementRunner &run, const QString &table,
                                        const QString &keyColumn, const QStringList &columns,
                                        const QVector<QVariant> &values) const;
    // The same with each statement run afresh on the database.
    QVariant InsertReturningKey(const QSqlDatabase &database, const QString &table, const QString &keyColumn,
                                const QStringList &columns, const QVector<QVariant> &values) const;

protected:
    // The name between the quote characters, the closing one doubled inside.
    static QString Quoted(const QString &name, QChar open, QChar close);
    // "INSERT INTO table (columns)"
    QString InsertIntoSql(const QString &table, const QStringList &columns) const;
    // "VALUES (?, ?, ...)"
    static QString ValuesSql(int count);
    static void CheckValueCount(const QString &table, const QStringList &columns,
                                const QVector<QVariant> &values);
    [[noreturn]] static void RaiseNoKey(const QString &table);
};

std::unique_ptr<SqlDialect> MakeSqlServerDialect();
std::unique_ptr<SqlDialect> MakePostgreSqlDialect();
std::unique_ptr<SqlDialect> MakeFirebirdDialect();
// SQLite of the given version (3.35.0 is 3035000); RETURNING came with 3.35.
std::unique_ptr<SqlDialect> MakeSqliteDialect(int versionNumber);
