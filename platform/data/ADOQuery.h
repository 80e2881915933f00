#pragma once

#include "platform/data/ADOConnection.h"
#include "platform/data/DataSet.h"

#include <QPointer>

// A query on a target connection: the SQL text with ":Name" parameters, every value bound.
// Running it opens a closed connection. Its rows are read as they are needed; a plain select
// of one SQLite or PostgreSQL table with its key can be edited.
class TADOQuery : public TCustomQuery
{
    Q_OBJECT
public:
    explicit TADOQuery(QObject *owner = nullptr);

    TADOConnection *Connection() const { return connection; }
    // A new connection closes the query.
    void SetConnection(TADOConnection *newConnection);

protected:
    FetchedResult Execute(const PositionalStatement &statement, const QVector<QVariant> &values,
                          bool wantRows) override;
    std::unique_ptr<TRecordCursor> OpenStatementCursor(const PositionalStatement &statement,
                                                       const QVector<QVariant> &values) override;
    TCustomConnection *CursorConnection() const override { return connection; }
    std::unique_ptr<TRecordWriter> MakeRecordWriter() override;
    TADOConnection &CheckedConnection() const;

private:

    QPointer<TADOConnection> connection;
};
