#pragma once

#include "platform/data/ADOConnection.h"
#include "platform/data/DataSet.h"
#include "platform/data/ProviderMapping.h"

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
    // Inserts a row and gives the key the database gave it.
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

private:
    template <class Action>
    auto Guarded(Action action);
    // Whether the open connection still answers; a broken one is closed.
    bool StillConnected();
    void UseWriteAheadLog();

    TADOConnection connection;
    TargetKind kind = TargetKind::Sqlite;
    bool inTransaction = false;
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
