#include "platform/data/statements/PreparedStatements.h"

#include "platform/data/statements/QtStatement.h"

#include <QSqlError>
#include <bit>

namespace {

// Enough for the fixed statements of a session; texts that embed changing conditions are
// dropped with the rest when the store is full.
constexpr int maximumStatements = 200;

// Whether a statement holding the bound value runs exactly as with the new one: the same type,
// both null or the same content (a number bit for bit, so that -0.0 is not taken for 0.0).
// Other types are always bound again.
bool SameBoundValue(const QVariant &bound, const QVariant &value)
{
    if (bound.typeId() != value.typeId() || bound.isNull() != value.isNull())
        return false;
    if (value.isNull())
        return true;
    switch (value.typeId()) {
    case QMetaType::Int:
        return bound.toInt() == value.toInt();
    case QMetaType::LongLong:
        return bound.toLongLong() == value.toLongLong();
    case QMetaType::Double:
        return std::bit_cast<quint64>(bound.toDouble()) == std::bit_cast<quint64>(value.toDouble());
    case QMetaType::QString:
        return bound.toString() == value.toString();
    default:
        return false;
    }
}

} // namespace

FetchedResult TPreparedStatements::Execute(const QSqlDatabase &database, const QString &sql,
                                           const QVector<QVariant> &values, bool wantRows)
{
    if (values.isEmpty())
        return ExecuteQtStatement(database, sql, values, wantRows);
    TPrepared &prepared = Prepared(database, sql);
    QSqlQuery &query = prepared.Query;
    for (int i = 0; i < values.size(); ++i) {
        if (i >= prepared.Bound.size() || !SameBoundValue(prepared.Bound[i], values[i]))
            query.bindValue(i, values[i]);
    }
    prepared.Bound = values;
    try {
        if (!query.exec())
            RaiseQtStatementError(query.lastError(), sql);
        FetchedResult result = TakeQtResult(query, sql, wantRows);
        query.finish();
        return result;
    } catch (...) {
        statements.erase(sql);
        throw;
    }
}

TPreparedStatements::TPrepared &TPreparedStatements::Prepared(const QSqlDatabase &database, const QString &sql)
{
    const auto found = statements.find(sql);
    if (found != statements.end())
        return found->second;
    if (statements.size() >= maximumStatements)
        statements.clear();
    QSqlQuery query(database);
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        RaiseQtStatementError(query.lastError(), sql);
    return statements.emplace(sql, TPrepared{std::move(query), {}}).first->second;
}
