#pragma once

#include "platform/data/ado/ADOConnection.h"
#include "platform/data/dataset/DataSet.h"
#include "platform/data/ado/ProviderMapping.h"
#include "platform/roadinfo/plugin/StatementPipeline.h"

#include <QHash>
#include <QVariant>
#include <QVector>

class SqlDialect;

// The road information system's side of the target database: one connection, opened at the
// first statement or by Open, that creates the system's tables on an empty database. Every
// failure of the database becomes ERoadInfoError with the cause. A connection found broken
// (the server went away) is closed, so that the next statement connects again.
class TTargetStore
{
public:
    // A new string closes the connection; the next statement opens it.
    void SetConnectionString(const QString &text);
    const QString &ConnectionString() const { return connection.ConnectionString(); }
    // Connects (setting up an empty database) unless connected.
    void Open();
    // Connects again when the open connection no longer answers (a server that went away
    // and came back); outside a transaction only.
    void Reconnect();
    void Close();

    FetchedResult Select(const QString &sql, const QVector<QVariant> &values = {});
    void Execute(const QString &sql, const QVector<QVariant> &values = {});
    // Inserts a row of the system's own tables and gives the key the database gave it.
    int Insert(const QString &table, const QString &keyColumn, const QStringList &columns,
               const QVector<QVariant> &values);
    // The name quoted for the connected back-end.
    QString Name(const QString &name);
    TargetKind Kind();

    // The value counts of the measurement kinds read so far: a kind's row does not change once
    // it is there. Forgotten when the connection closes.
    QHash<int, int> &MeasurementValueCounts() { return measurementValueCounts; }

    // Statements between Begin and Commit take effect together; Rollback undoes them.
    void Begin();
    void Commit();
    void Rollback();

    // The units (Begin to Commit) between BeginGroup and CommitGroup share one commit on
    // PostgreSQL, each under a savepoint of its own, and so does every statement run outside a
    // unit meanwhile; elsewhere each unit still commits at once. A connection closed while the
    // group's transaction is open takes the group with it: every later statement of the group
    // and its commit raise the loss.
    void BeginGroup();
    void CommitGroup();

private:
    enum class GroupState { None, Asked, Open, Lost };

    // Runs a statement: in an open group, one outside a unit runs as a unit of its own; a
    // write opens the group's transaction, a read before it runs on its own.
    template <class Action>
    auto Run(bool writes, Action action);
    template <class Action>
    auto Guarded(Action action);
    // Whether the open connection still answers; a broken one is closed.
    bool StillConnected();
    void UseWriteAheadLog();
    bool GroupsCommitTogether() const;
    void BeginTransaction();
    // In a unit of an open group, statements wait in the pipeline until a read, the unit's
    // commit or a block of keys needs the server.
    bool Pipelined() const;
    // Gives the rows of the query the pipeline holds.
    FetchedResult SendPipeline();
    int NextKey(const QString &table, const QString &keyColumn);
    // Runs a statement that steers the transaction; gives whether it ran (else the cause is in
    // steerCause).
    bool Steer(const QString &sql);
    // Closes a connection found broken, keeping the cause for the group it takes with it.
    void LoseConnection(const QString &cause);

    TADOConnection connection;
    TargetKind kind = TargetKind::Sqlite;
    bool inTransaction = false;
    GroupState group = GroupState::None;
    // The server's cause of the loss that ended the group's transaction.
    QString groupLoss;
    QString steerCause;
    TStatementPipeline pipeline;
    // Whether the unit's savepoint has reached the server.
    bool savepointSent = false;
    struct TKeyBlock
    {
        QVector<int> Keys;
        int Next = 0;
    };
    QHash<QString, TKeyBlock> keyBlocks;
    QHash<int, int> measurementValueCounts;
};

// A transaction that rolls back unless committed.
class TStoreTransaction
{
public:
    explicit TStoreTransaction(TTargetStore &store) : store(store) { store.Begin(); }
    ~TStoreTransaction();
    TStoreTransaction(const TStoreTransaction &) = delete;
    TStoreTransaction &operator=(const TStoreTransaction &) = delete;
    void Commit();

private:
    TTargetStore &store;
    bool done = false;
};

// Typed nulls, so that every driver knows the type of an empty parameter.
QVariant NullNumber();
QVariant NullText();
QVariant NullInteger();
