#pragma once

#include "platform/data/dataset/CustomConnection.h"

#include <QSqlDatabase>
#include <QStringList>
#include <functional>
#include <memory>

class TIBDatabase;

// A BDE database on this system: an alias (read from the registry) or a driver with
// parameter lines, opened through the engine the driver maps to (see MapBdeDriver). The
// database's own lines win over the alias's.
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
    TIBDatabase *FirebirdDatabase() const { return firebird.get(); }

private:
    void ResolveSettings(QString &driver, QStringList &lines) const;
    void OpenQt(const struct BdeConnectionSettings &settings);
    void OpenFirebird(const struct BdeConnectionSettings &settings);

    const QString connectionName;
    bool qtOpen = false;
    std::unique_ptr<TIBDatabase> firebird;
};
