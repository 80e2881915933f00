/*
 * Lends out idle prepared statements by their SQL text: Take moves one out, so it has a single
 * user, and Give moves it back with its cursor closed.
 */
#include "platform/data/firebird/FirebirdStatementCache.h"

std::unique_ptr<FirebirdPreparedStatement> FirebirdStatementCache::Take(const QString &sql)
{
    const auto found = idle.find(sql);
    if (found == idle.end())
        return nullptr;
    std::unique_ptr<FirebirdPreparedStatement> statement = std::move(found->second);
    idle.erase(found);
    return statement;
}

void FirebirdStatementCache::Give(std::unique_ptr<FirebirdPreparedStatement> statement)
{
    if (idle.size() >= capacity || idle.contains(statement->Sql()))
        return;
    statement->CloseCursor();
    // The text is copied first, because the key must not be read through a pointer that is being
    // moved from.
    const QString sql = statement->Sql();
    idle.emplace(sql, std::move(statement));
}

void FirebirdStatementCache::Clear()
{
    idle.clear();
}
