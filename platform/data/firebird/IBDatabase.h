#pragma once

#include "platform/data/dataset/CustomConnection.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <memory>

class FirebirdStatementCache;
class TIBTransaction;

// A handle of the Firebird client library (FB_API_HANDLE on this platform).
using FirebirdHandle = unsigned int;

// A connection to a Firebird database through the client library. A plain file path opens the
// file with the embedded engine; "host:path" reaches a server. Texts are exchanged in
// Windows-1251 (lc_ctype WIN1251), whatever the database's own character set.
// Closing it closes its open queries, last first.
class TIBDatabase : public TCustomConnection
{
    Q_OBJECT
public:
    explicit TIBDatabase(QObject *owner = nullptr);
    // Closes the connection, ending its transactions as Close does; errors are dropped.
    ~TIBDatabase() override;

    // Changing the name or the parameters closes an open connection first.
    const QString &DatabaseName() const { return databaseName; }
    void SetDatabaseName(const QString &name);
    // Connection parameters as "name=value" lines: user_name, password, lc_ctype (only
    // WIN1251), sql_role_name.
    const QStringList &Params() const { return params; }
    void SetParams(const QStringList &lines);
    // Sets the value of one "name=value" line, adding the line when missing.
    void SetParamValue(const QString &name, const QString &value);

    bool Connected() const { return handle != 0; }
    void SetConnected(bool connect);
    // Raises EIBError with Firebird's text when the database cannot be opened.
    void Open();
    // Commits the open transactions of the connection, then detaches.
    void Close();

    TIBTransaction *DefaultTransaction() const { return defaultTransaction; }
    void SetDefaultTransaction(TIBTransaction *transaction);

    // The names of the user tables (no views, no system tables), sorted.
    QStringList GetTableNames();

    FirebirdHandle *Handle() { return &handle; }
    // The queries prepared on this connection that are idle, kept until it closes.
    const std::shared_ptr<FirebirdStatementCache> &StatementCache() const { return statementCache; }
    void CheckConnected() const;

private:
    friend class TIBTransaction;
    void AddTransaction(TIBTransaction *transaction);
    void RemoveTransaction(TIBTransaction *transaction);
    QByteArray ParameterBlock() const;
    void AskLogin();

    QString databaseName;
    QStringList params;
    FirebirdHandle handle = 0;
    QPointer<TIBTransaction> defaultTransaction;
    QList<QPointer<TIBTransaction>> transactions;
    std::shared_ptr<FirebirdStatementCache> statementCache;
};
