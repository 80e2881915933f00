#pragma once

#include "platform/data/ado/ADOConnection.h"
#include "platform/data/dataset/DataSet.h"
#include "platform/data/ado/RDSConnection.h"

#include <QPointer>
#include <cstdint>

// Lock types of an ADO dataset; read-only forbids edits, the others post straight through.
enum TADOLockType : std::uint8_t { ltUnspecified, ltReadOnly, ltPessimistic, ltOptimistic, ltBatchOptimistic };

// A query on a target connection: the SQL text with ":Name" parameters, every value bound.
// Running it opens a closed connection. Its rows are read as they are needed; a plain select
// of one SQLite or PostgreSQL table with its key can be edited, unless its lock type is
// read-only. MaxRecords above 0 limits the rows read. Bound to a remote data service
// connection instead, it fails on open as that connection does.
class TADOQuery : public TCustomQuery
{
    Q_OBJECT
public:
    explicit TADOQuery(QObject *owner = nullptr);

    TADOConnection *Connection() const { return connection; }
    // A new connection closes the query.
    void SetConnection(TADOConnection *newConnection);
    TRDSConnection *RDSConnection() const { return rdsConnection; }
    // A new connection closes the query.
    void SetRDSConnection(TRDSConnection *newConnection);
    TADOLockType LockType() const { return lockType; }
    // Each closes the query.
    void SetLockType(TADOLockType type);
    int MaxRecords() const { return maxRecords; }
    void SetMaxRecords(int count);

    bool CanModify() const override;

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
    QPointer<TRDSConnection> rdsConnection;
    TADOLockType lockType = ltUnspecified;
    int maxRecords = 0;
};
