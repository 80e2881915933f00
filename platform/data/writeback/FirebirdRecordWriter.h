#pragma once

#include "platform/data/writeback/RecordWriter.h"

#include <functional>
#include <memory>

// Writes records back to a Firebird database: statements run in the query's transaction
// through run, and finish commits it retaining its context. Tables are described from the
// system tables (primary key, NOT NULL, identity columns).
std::unique_ptr<TRecordWriter> MakeFirebirdRecordWriter(
    std::function<FetchedResult(const QString &sql, const QVector<QVariant> &values, bool wantRows)> run,
    std::function<void()> finish);
