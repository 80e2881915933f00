#pragma once

#include "platform/data/firebird/FirebirdPreparedStatement.h"

#include <memory>
#include <unordered_map>

// The idle prepared queries of one connection, by their text: a query that runs again (the
// same text with other values) takes its statement back instead of preparing it anew. The
// owner clears it before it detaches, and whenever a statement that may change the schema runs.
class FirebirdStatementCache
{
public:
    // The idle statement prepared for the text, or null.
    std::unique_ptr<FirebirdPreparedStatement> Take(const QString &sql);
    // Keeps a statement whose cursor is done; drops it when one is already kept for its text
    // or the cache is full.
    void Give(std::unique_ptr<FirebirdPreparedStatement> statement);
    void Clear();

private:
    static constexpr int capacity = 128;
    std::unordered_map<QString, std::unique_ptr<FirebirdPreparedStatement>> idle;
};
