#pragma once

#include "platform/data/ado/ProviderMapping.h"

#include <QStringList>

// How a BDE database is reached on this system.
enum class BdeEngine { Firebird, Qt };

// What a BDE alias or driver with its parameters resolves to.
struct BdeConnectionSettings
{
    BdeEngine Engine = BdeEngine::Qt;
    // The Firebird file or "host:path" (Engine Firebird).
    QString FirebirdDatabase;
    // The Qt settings (Engine Qt).
    QtConnectionSettings Qt;
    QString UserName;
    QString Password;
};

// The driver and parameter lines ("NAME=value") an alias holds: the key
// Software\Corvanith\Aliases\<alias> of the user hive, else of the machine hive, with the
// value "Driver" and one value per parameter. Raises EDatabaseError for an unknown alias or a
// name that is not a single key.
struct BdeAlias
{
    QString Driver;
    QStringList Params;
};
BdeAlias ReadBdeAlias(const QString &aliasName);
// The alias names of both hives, sorted, each once.
QStringList BdeAliasNames();
// The drivers the map knows.
QStringList BdeDriverNames();

// Maps a driver and its parameter lines:
// - INTRBASE: Firebird through its client API; "SERVER NAME" is the file or host:path;
// - SQLITE: Qt SQLite; "DATABASE NAME" (else "PATH") is the file;
// - POSTGRESQL: Qt PostgreSQL; "SERVER NAME" is host or host:port, "DATABASE NAME" the database;
// - ODBC: Qt ODBC with the data source "ODBC DSN";
// - any other: EDatabaseError naming the driver.
// "USER NAME" and "PASSWORD" give the login in every case.
BdeConnectionSettings MapBdeDriver(const QString &driver, const QStringList &params);

// The value of name in "NAME=value" lines (names without regard to case), empty when absent.
QString BdeParamValue(const QStringList &params, const QString &name);
