#pragma once

#include <QString>
#include <QTemporaryDir>

// An SQLite file with a table "roads" (id integer key, name text) of three rows.
class SqliteFile
{
public:
    SqliteFile();
    QString ConnectionString() const;

private:
    QTemporaryDir folder;
};

// A PostgreSQL connection string to a loopback port where nothing listens.
QString ClosedPortConnectionString();
