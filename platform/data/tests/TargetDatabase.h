#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

// A fresh, empty target database for one test: an SQLite file in a temporary folder, or a
// database of its own on the PostgreSQL server named by ROADDATA_TEST_PG_HOST and
// ROADDATA_TEST_PG_PORT (user postgres), dropped again at the end.
class TargetDatabase
{
public:
    enum Kind { Sqlite, PostgreSql };

    // Null when the kind's server is not configured.
    static std::unique_ptr<TargetDatabase> Create(Kind kind);
    ~TargetDatabase();

    Kind kind;
    QString connectionString;
    // The column type of an integer key that the database fills in.
    QString generatedKeyType;
    // The same database as a BDE driver with its parameter lines.
    QString bdeDriver;
    QStringList bdeParams;
    // The database name on the server (PostgreSQL only).
    QString databaseName;

    // The connection string of the server's "postgres" database; empty when not configured.
    static QString PostgreSqlAdminConnectionString();
    // "host:port" of the test server.
    static QString PostgreSqlServer();

private:
    explicit TargetDatabase(Kind kind) : kind(kind) {}
    QTemporaryDir folder;
};
