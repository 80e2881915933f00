#include "platform/data/ADOQuery.h"

#include "platform/data/ADOConnection.h"

TADOQuery::TADOQuery(QObject *owner) : TCustomQuery(owner)
{
}

void TADOQuery::SetConnection(TADOConnection *newConnection)
{
    Close();
    connection = newConnection;
}

FetchedResult TADOQuery::Execute(const PositionalStatement &statement, const QVector<QVariant> &values,
                                 bool wantRows)
{
    if (!connection)
        throw EDatabaseError(QStringLiteral("Для запроса не задано соединение (Connection)"));
    return connection->Execute(statement.Sql, values, wantRows);
}
