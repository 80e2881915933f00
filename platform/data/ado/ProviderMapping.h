#pragma once

#include "platform/data/ado/ConnectionString.h"

// The kinds of target database that an OLE DB provider name can stand for.
enum class TargetKind { SqlServer, PostgreSql, Sqlite };

// What Qt needs to open the database that a connection string names.
struct QtConnectionSettings
{
    TargetKind Kind = TargetKind::Sqlite;
    QString DriverName;
    // The ODBC connection text, the PostgreSQL database or the SQLite file.
    QString DatabaseName;
    QString HostName;
    int Port = -1;
    QString UserName;
    QString Password;
    // Driver options; they bound the wait for a server that does not answer.
    QString ConnectOptions;
    // Names the database in messages (never with the password).
    QString Target;
};

// Maps the provider of a connection string to a Qt driver:
// - "SQLOLEDB..." (any provider name containing SQLOLEDB): ODBC through FreeTDS. Data Source
//   is the server ("host", "host\instance" or "host,port"), Initial Catalog the database;
//   Integrated Security=SSPI asks for a trusted (Kerberos) login, else User ID and Password.
// - "PostgreSQL OLE DB Provider" (any name containing PostgreSQL): PostgreSQL. Data Source is
//   the host, optionally "host:port"; the database is Location, else Initial Catalog.
// - "SQLite": SQLite; the file is Location, else Data Source.
// Raises EDatabaseError for a missing or unknown provider and for a bad port number.
QtConnectionSettings MapToQtConnection(const ConnectionString &connectionString);
