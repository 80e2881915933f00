#include "platform/data/ADOQuery.h"

#include "platform/data/ADOConnection.h"
#include "platform/data/QtCursor.h"
#include "platform/data/QtStatement.h"
#include "platform/data/writeback/QtRecordWriter.h"

#include <QSqlError>
#include <QSqlQuery>

TADOQuery::TADOQuery(QObject *owner) : TCustomQuery(owner)
{
}

void TADOQuery::SetConnection(TADOConnection *newConnection)
{
    Close();
    if (connection)
        disconnect(connection, nullptr, this, nullptr);
    prepared.reset();
    connection = newConnection;
    if (newConnection)
        connect(newConnection, &TCustomConnection::Disconnecting, this, [this] { prepared.reset(); });
}

TADOConnection &TADOQuery::CheckedConnection() const
{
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
    TADOConnection &target = CheckedConnection();
    target.FetchOpenCursors();
    if (values.isEmpty())
        return OpenQtCursor(target.Database(), statement.Sql, values);
    if (!prepared || preparedSql != statement.Sql) {
        auto query = std::make_shared<QSqlQuery>(target.Database());
        query->setForwardOnly(true);
        if (!query->prepare(statement.Sql))
            RaiseQtStatementError(query->lastError(), statement.Sql);
        prepared = std::move(query);
        preparedSql = statement.Sql;
    }
    try {
        return OpenQtCursor(prepared, statement.Sql, values);
    } catch (...) {
        prepared.reset();
        throw;
    }
}

std::unique_ptr<TRecordWriter> TADOQuery::MakeRecordWriter()
{
    return connection ? MakeQtRecordWriter(*connection) : nullptr;
}
