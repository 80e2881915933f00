#pragma once

#include "platform/data/catalog/DatabaseCatalog.h"
#include "platform/data/dataset/CustomConnection.h"

#include <QSqlDatabase>
#include <QStringList>
#include <functional>
#include <memory>

class SqlDialect;
class TADOConnection;
class TIBDatabase;
class TIBTransaction;
class TRecordCursor;
class TRecordWriter;

// A BDE database on this system: an alias (read from the registry) or a driver with
// parameter lines, opened through the engine the driver maps to (see MapBdeDriver). The
// database's own lines win over the alias's. Its statements run on the engine's connection:
// a Firebird database with a transaction of its own, or a Qt connection.
class TDatabase : public TCustomConnection
{
public:
    // Asked on connect when LoginPrompt is on, with the lines "USER NAME=..." and
    // "PASSWORD=" to fill in.
    using BdeLoginEvent = std::function<void(TDatabase &database, QStringList &loginParams)>;

    explicit TDatabase(QObject *owner = nullptr);
    ~TDatabase() override;

    QString AliasName;
    QString DriverName;
    QString DatabaseName;
    QStringList Params;
    BdeLoginEvent OnBdeLogin;

    // Raises EDatabaseError naming the database; the error never holds the password. After a
    // login the user name stays in Params; the password serves this connect only.
    void Open();
    void Close();
    bool Connected() const;

    // The open Qt connection (driver SQLITE, POSTGRESQL or ODBC), or the open Firebird one.
    QSqlDatabase QtDatabase() const;
    TIBDatabase *FirebirdDatabase() const;

    // What the datasets of the database use; each opens the database when it is closed.
    const SqlDialect &Dialect();
    // Runs a statement with "?" markers, every value bound in order.
    FetchedResult Execute(const QString &sql, const QVector<QVariant> &values, bool wantRows);
    std::unique_ptr<TRecordCursor> OpenCursor(const QString &sql, const QVector<QVariant> &values);
    std::unique_ptr<TRecordWriter> MakeRecordWriter();
    // The connection the open cursors belong to; nil while closed.
    TCustomConnection *EngineConnection() const;
    TDatabaseCatalog Catalog();

private:
    void ResolveSettings(QString &driver, QStringList &lines) const;
    void OpenQt(const struct BdeConnectionSettings &settings);
    void OpenFirebird(const struct BdeConnectionSettings &settings);
    TIBTransaction &ActiveTransaction();

    bool FirebirdOpen() const;

    // Both engines' connections live as long as the database, so that the writers and
    // cursors made on them never outlive them; at most one is open.
    const std::unique_ptr<TADOConnection> qt;
    const std::unique_ptr<TIBDatabase> firebird;
    const std::unique_ptr<TIBTransaction> transaction;
    const std::unique_ptr<SqlDialect> firebirdDialect;
};
