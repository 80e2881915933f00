#pragma once

#include <QString>

// Where the road information system finds its database.

// The connection string last assigned (kept in the user hive under RoadInfoSettingsKey(),
// value "ConnectionString"); empty when none was.
QString StoredConnectionString();
// Keeps the string for the next sessions; a hive that cannot be written keeps nothing.
void StoreConnectionString(const QString &text);

// The SQLite file in the user's data folder (Corvanith/QuelmInfo(Road)/RoadInfo.sqlite) and
// the connection string that names it.
QString DefaultDatabaseFile();
QString DefaultConnectionString();

// The connection settings given one by one, applied over the assigned string.
struct TConnectionOverrides
{
    QString UserName;
    QString Password;
    QString DatabaseName;
    QString ServerName;
};

// The string with each override that is given and differs from the string's own value
// appended as an item (a later item wins): the user as "User ID", the password as "Password",
// the server as "Data Source", the database as "Initial Catalog" for SQL Server, else as
// "Location".
QString ApplyOverrides(const QString &connectionString, const TConnectionOverrides &overrides);
