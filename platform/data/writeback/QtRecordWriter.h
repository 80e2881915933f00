#pragma once

#include "platform/data/writeback/RecordWriter.h"

#include <memory>

class TADOConnection;

// Writes records back through a target connection, its dialect quoting the names. Table
// descriptions are read for SQLite and PostgreSQL; elsewhere none is found, so the query
// stays read-only.
std::unique_ptr<TRecordWriter> MakeQtRecordWriter(TADOConnection &connection);
