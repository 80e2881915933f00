/*
 * Connects a query to its target connection: statements and cursors go through CheckedConnection,
 * which raises an error when no connection is set. The lock type and the record limit are applied
 * here, on top of what the connection returns.
 */
#include "platform/data/ado/ADOQuery.h"

#include "platform/data/ado/ADOConnection.h"
#include "platform/data/ado/RDSConnection.h"
#include "platform/data/dataset/LimitedCursor.h"
#include "platform/data/writeback/QtRecordWriter.h"

TADOQuery::TADOQuery(QObject *owner) : TCustomQuery(owner)
{
}

void TADOQuery::SetConnection(TADOConnection *newConnection)
{
    Close();
    connection = newConnection;
}

void TADOQuery::SetRDSConnection(TRDSConnection *newConnection)
{
    Close();
    rdsConnection = newConnection;
}

void TADOQuery::SetLockType(TADOLockType type)
{
    Close();
    lockType = type;
}

void TADOQuery::SetMaxRecords(int count)
{
    Close();
    maxRecords = count;
}

bool TADOQuery::CanModify() const
{
    return lockType != ltReadOnly && TCustomQuery::CanModify();
}

TADOConnection &TADOQuery::CheckedConnection() const
{
    // A query bound only to a remote connection opens that one first, so that its own error
    // reaches the caller; if Open returns, the general error below still follows.
    if (!connection && rdsConnection)
        rdsConnection->Open();
    if (!connection)
        throw EDatabaseError(QStringLiteral("Для запроса не задано соединение (Connection)"));
    return *connection;
}

FetchedResult TADOQuery::Execute(const PositionalStatement &statement, const QVector<QVariant> &values,
                                 bool wantRows)
{
    return CheckedConnection().Execute(statement.Sql, values, wantRows);
}

std::unique_ptr<TRecordCursor> TADOQuery::OpenStatementCursor(const PositionalStatement &statement,
                                                              const QVector<QVariant> &values)
{
    std::unique_ptr<TRecordCursor> cursor = CheckedConnection().OpenCursor(statement.Sql, values);
    // Zero and negative counts mean no limit, so the cursor is then passed on unwrapped.
    if (maxRecords > 0)
        return std::make_unique<TLimitedCursor>(std::move(cursor), maxRecords);
    return cursor;
}

std::unique_ptr<TRecordWriter> TADOQuery::MakeRecordWriter()
{
    // The pointer is tested directly instead of through CheckedConnection, so a query without a
    // connection gets no writer rather than an error.
    return connection ? MakeQtRecordWriter(*connection) : nullptr;
}
