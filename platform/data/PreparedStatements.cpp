/*
 * Runs statements on a Qt connection and keeps those with values prepared, under their exact SQL
 * text. Execute gets the query from Prepared, binds by position, runs it and takes the result
 * before releasing it for the next run.
 */
#include "platform/data/PreparedStatements.h"

#include "platform/data/QtStatement.h"

#include <QSqlError>

namespace {

// Enough for the fixed statements of a session; texts that embed changing conditions are
// dropped with the rest when the store is full.
constexpr int maximumStatements = 200;

} // namespace

FetchedResult TPreparedStatements::Execute(const QSqlDatabase &database, const QString &sql,
                                           const QVector<QVariant> &values, bool wantRows)
{
    if (values.isEmpty())
        return ExecuteQtStatement(database, sql, values, wantRows);
    QSqlQuery &query = Prepared(database, sql);
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, values[i]);
    try {
        if (!query.exec())
            RaiseQtStatementError(query.lastError(), sql);
        FetchedResult result = TakeQtResult(query, sql, wantRows);
        // Ends the read result but leaves the query prepared; the rows have to be taken before
        // this.
        query.finish();
        return result;
    } catch (...) {
        // A failed statement is forgotten, so its next run prepares it afresh. The query reference
        // is dead from here on.
        statements.remove(sql);
        throw;
    }
}

// The reference points into statements and holds only until that store changes. A 201st distinct
// text empties the store first and is then its only entry.
QSqlQuery &TPreparedStatements::Prepared(const QSqlDatabase &database, const QString &sql)
{
    const auto found = statements.find(sql);
    if (found != statements.end())
        return *found;
    if (statements.size() >= maximumStatements)
        statements.clear();
    QSqlQuery query(database);
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        RaiseQtStatementError(query.lastError(), sql);
    return *statements.insert(sql, std::move(query));
}
