#pragma once

#include "platform/data/dataset/DataSet.h"
#include "platform/data/dataset/RecordCursor.h"

#include <ibase.h>
#include <memory>

class FirebirdStatementCache;

// The connection and the transaction a statement runs in, with the connection's idle prepared
// queries when it keeps them.
struct FirebirdContext
{
    isc_db_handle *Database;
    isc_tr_handle *Transaction;
    std::weak_ptr<FirebirdStatementCache> Cache = {};
};

// Runs one statement with "?" markers bound to the values, in order. A query gives its
// columns and, when rows are wanted, all its rows; a statement with output values (EXECUTE
// PROCEDURE, RETURNING) gives them as one row; any other statement gives the number of rows
// it inserted, updated or deleted. Raises EIBError with Firebird's text on failure. A statement
// that changes the schema first drops the connection's idle prepared queries.
FetchedResult RunFirebirdStatement(const FirebirdContext &context, const QString &sql,
                                   const QVector<QVariant> &values, bool wantRows);

// Runs one statement like RunFirebirdStatement; a query hands its rows over in batches as they
// are fetched, and lets go of its statement after the last one. The connection and the
// transaction must stay open while rows are left: their owners read the rest first. A query
// takes its prepared statement from the connection's idle ones when the same text ran before,
// and gives it back there when its rows are read or the cursor is dropped.
std::unique_ptr<TRecordCursor> OpenFirebirdCursor(const FirebirdContext &context, const QString &sql,
                                                  const QVector<QVariant> &values);
