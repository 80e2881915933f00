/*
 * Creates an SQLite database in a temporary folder through TADOConnection and fills it with three
 * roads; the connection is closed again, so tests open the file on their own through
 * ConnectionString.
 */
#include "library/data/tests/SqliteFile.h"

#include "platform/data/ado/ADOConnection.h"

#include <QFile>


SqliteFile::SqliteFile()
{
    // An empty file is a valid empty SQLite database, so the connection below finds a file to
    // open.
    QFile(folder.filePath(QStringLiteral("roads.db"))).open(QIODevice::WriteOnly);
    TADOConnection connection;
    connection.SetLoginPrompt(false);
    connection.SetConnectionString(ConnectionString());
    connection.Open();
    connection.Execute(QStringLiteral("create table roads (id integer primary key, name text)"), {}, false);
    // SQLite numbers an integer primary key itself when it is left out, so the roads get ids 1, 2
    // and 3 in this order.
    for (const char *name : {"М-1", "М-2", "М-3"})
        connection.Execute(QStringLiteral("insert into roads (name) values (?)"), {QString::fromUtf8(name)}, false);
    connection.Close();
}

QString SqliteFile::ConnectionString() const
{
    return QStringLiteral("Provider=SQLite;Location=\"%1\"").arg(folder.filePath(QStringLiteral("roads.db")));
}

QString ClosedPortConnectionString()
{
    // Port 1 of the loopback address: nothing listens there, so the connect is refused at once.
    return QStringLiteral("Provider=PostgreSQL OLE DB Provider;Data Source=127.0.0.1:1;Location=roads;User ID=postgres");
}
