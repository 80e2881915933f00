#pragma once

#include "platform/data/ADOConnection.h"
#include "platform/data/DataSet.h"

#include <QPointer>

// A query on a target connection: the SQL text with ":Name" parameters, every value bound.
// Running it opens a closed connection.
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

private:
    QPointer<TADOConnection> connection;
};
