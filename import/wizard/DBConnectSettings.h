#pragma once

#include <QString>

// The server types the connection frame offers; None when no type button is checked.
enum class TDBServerType { None, MSSQLServer, PostgreSQL, Other };

// What the target connection frame edits, apart from its widgets: the connection string is
// built from these fields and parsed back into them.
struct TDBConnectSettings
{
    TDBServerType ServerType = TDBServerType::MSSQLServer;
    // The OLE DB provider's name; only "Другой" builds with it.
    QString Driver;
    QString ServerName;
    QString DBName;
    bool NTAuthorization = false;
    QString UserName;
    QString Password;
};

// Which database the built string names.
enum TConnectionStringMode { csmSystemDatabase = 0, csmDatabase = 1, csmNoDatabase = 2 };

// The provider name that a server type puts into the driver field; empty for the others.
QString ProviderOfServerType(TDBServerType type);

// The connection string of the fields: mode csmSystemDatabase names the server's system
// database ("master", or "postgres" for PostgreSQL), csmDatabase the database field, any other
// mode no database.
QString BuildConnectionString(const TDBConnectSettings &settings, int mode);

// Fills the fields from a connection string. The server type follows the provider; a type that
// changes to SQL Server or PostgreSQL also puts that type's provider name into the driver.
void ParseConnectionString(TDBConnectSettings &settings, const QString &text);

// The value of one key of a connection string whose last item also ends with ";": the text
// after the last "Key=" up to the next ";", without the quotes around it; empty when the key
// is missing or written as Key="".
QString GetConnectionStringValue(const QString &connectionString, const QString &key);
