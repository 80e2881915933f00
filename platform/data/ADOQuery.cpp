/*
 * Runs the statements of a query on its target connection, with the values passed apart from the
 * SQL text. Execute and OpenStatementCursor get the connection through CheckedConnection, which
 * throws when there is none.
 */
#include "platform/data/ADOQuery.h"

#include "platform/data/ADOConnection.h"
#include "platform/data/writeback/QtRecordWriter.h"

TADOQuery::TADOQuery(QObject *owner) : TCustomQuery(owner)
{
}

void TADOQuery::SetConnection(TADOConnection *newConnection)
{
    // Open rows come from the old connection, so they go before it is replaced.
    Close();
    connection = newConnection;
}

TADOConnection &TADOQuery::CheckedConnection() const
{
    // The QPointer also becomes null when the connection object is destroyed.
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
    return CheckedConnection().OpenCursor(statement.Sql, values);
}

std::unique_ptr<TRecordWriter> TADOQuery::MakeRecordWriter()
{
    // A missing connection is no error here; it just means no writer.
    return connection ? MakeQtRecordWriter(*connection) : nullptr;
}
