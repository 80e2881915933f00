/*
 * Connects to SQL Server, PostgreSQL or SQLite through Qt, from settings mapped out of a
 * connection string. The connection opens when first needed: Database, Dialect and Catalog call
 * Open, and statements reach it through Database. OpenWith registers the Qt connection under this
 * object's name and picks the SQL dialect, and Close undoes both along with the stores of prepared
 * statements and table columns. Errors of statements pass through RaiseClearerCause, which
 * explains an SQLite folder that cannot be written.
 */
#include "platform/data/ado/ADOConnection.h"

#include "platform/data/fields/Field.h"
#include "platform/data/ado/ProviderMapping.h"
#include "platform/data/dialects/SqlDialect.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <atomic>
#include <unistd.h>

namespace {

// Qt keeps connections in one registry by name, and adding a name again replaces the earlier
// connection, so each object needs its own. The counter is atomic because objects may be made in
// several threads.
QString UniqueConnectionName()
{
    static std::atomic<int> count{0};
    return QStringLiteral("TADOConnection-%1").arg(++count);
}

[[noreturn]] void RaiseConnectError(const QString &target, const QString &cause)
{
    throw EDatabaseError(QStringLiteral("Не удалось подключиться к базе данных %1: %2").arg(target, cause));
}

// Qt opens an SQLite file only when a statement first reads it, so reading the schema is
// what shows a file that is no database. Gives the library's version as 3035000 for 3.35.0.
int CheckSqliteFile(const QSqlDatabase &database)
{
    QSqlQuery query(database);
    if (!query.exec(QStringLiteral("SELECT sqlite_version(), (SELECT count(*) FROM sqlite_master)")) || !query.next())
        throw EDatabaseError(query.lastError().text());
    const QStringList parts = query.value(0).toString().split(QLatin1Char('.'));
    int number = 0;
    // Each step shifts by three digits: 3, then 3035, then 3035000. A missing part counts as 0, so
    // "3.35" gives the same number.
    for (int i = 0; i < 3; ++i)
        number = number * 1000 + parts.value(i).toInt();
    return number;
}

std::unique_ptr<SqlDialect> DialectFor(TargetKind kind, const QSqlDatabase &database)
{
    switch (kind) {
    case TargetKind::SqlServer:
        return MakeSqlServerDialect();
    case TargetKind::PostgreSql:
        return MakePostgreSqlDialect();
    case TargetKind::Sqlite:
        break;
    }
    // The file is checked while the dialect is chosen, so a file that is no database makes the
    // connecting itself fail.
    return MakeSqliteDialect(CheckSqliteFile(database));
}

// SQLite writes its journal (or write-ahead log) beside the file: in a folder it cannot write
// to, a change fails with "unable to open database file", which names neither the folder nor
// what is wrong with it.
bool FolderCannotBeWritten(const QString &file, const QString &cause)
{
    // Both signs are needed, because SQLite gives the same text for other causes; the folder is
    // looked at only when the text matches.
    return cause.contains(QLatin1String("unable to open database file")) &&
           access(QFile::encodeName(QFileInfo(file).absolutePath()).constData(), W_OK) != 0;
}

QString FolderCannotBeWrittenMessage(const QString &file)
{
    return QStringLiteral("В папку \"%1\" с файлом базы данных нельзя записывать: изменения не могут быть сохранены")
        .arg(QDir::toNativeSeparators(QFileInfo(file).absolutePath()));
}

} // namespace

TADOConnection::TADOConnection(QObject *owner) : TCustomConnection(owner), connectionName(UniqueConnectionName())
{
}

TADOConnection::~TADOConnection()
{
    Close();
}

void TADOConnection::SetConnectionString(const QString &text)
{
    // Setting the same text again leaves an open connection and its datasets alone. A new text
    // closes them, and it is used at the next Open.
    if (text == connectionString)
        return;
    Close();
    connectionString = text;
}

void TADOConnection::Open()
{
    if (Connected())
        return;
    // A folder is tested before a missing file, since it would fail the second test too and be
    // reported as not found.
    const QtConnectionSettings settings = MapToQtConnection(ConnectionString::Parse(connectionString));
    // SQLite would create a missing file; a mistyped path must not become an empty database.
    if (settings.Kind == TargetKind::Sqlite && QFileInfo(settings.DatabaseName).isDir())
        throw EDatabaseError(QStringLiteral("\"%1\" - папка, а не файл базы данных").arg(settings.DatabaseName));
    if (settings.Kind == TargetKind::Sqlite && !QFileInfo(settings.DatabaseName).isFile())
        throw EDatabaseError(QStringLiteral("Файл базы данных \"%1\" не найден").arg(settings.DatabaseName));
    OpenWith(settings);
}

void TADOConnection::OpenWith(const QtConnectionSettings &settings)
{
    if (Connected())
        return;

    QSqlDatabase database = QSqlDatabase::addDatabase(settings.DriverName, connectionName);
    if (!database.isValid()) {
        // Qt wants no handle left when a connection is removed, so the local one is emptied first.
        database = QSqlDatabase();
        RemoveQtConnection();
        RaiseConnectError(settings.Target, QStringLiteral("драйвер Qt %1 не установлен").arg(settings.DriverName));
    }
    database.setDatabaseName(settings.DatabaseName);
    database.setHostName(settings.HostName);
    database.setPort(settings.Port);
    // The settings are constant, so Login works on copies, and what these hold afterwards goes to
    // the connection.
    QString userName = settings.UserName;
    QString password = settings.Password;
    Login(userName, password);
    database.setUserName(userName);
    database.setPassword(password);
    database.setConnectOptions(settings.ConnectOptions);
    // A refused connection and a failed file check both end in the handler below, which removes
    // the half-made connection and raises one kind of message naming the target.
    try {
        if (!database.open())
            throw EDatabaseError(database.lastError().text());
        dialect = DialectFor(settings.Kind, database);
        kind = settings.Kind;
        sqliteFile = kind == TargetKind::Sqlite ? settings.DatabaseName : QString();
    } catch (const EDatabaseError &error) {
        database = QSqlDatabase();
        RemoveQtConnection();
        const bool folder = settings.Kind == TargetKind::Sqlite && FolderCannotBeWritten(settings.DatabaseName, error.Message());
        RaiseConnectError(settings.Target, folder ? FolderCannotBeWrittenMessage(settings.DatabaseName) : error.Message());
    }
}

// The order matters: datasets and prepared queries rest on the Qt connection and must go before it
// is removed. Closing a connection that was never opened does no harm, as RemoveQtConnection then
// finds no such name.
void TADOConnection::Close()
{
    CloseDataSets();
    statements.Clear();
    cursorStatements.Clear();
    tableColumns.clear();
    dialect.reset();
    RemoveQtConnection();
}

void TADOConnection::RemoveQtConnection()
{
    if (!QSqlDatabase::contains(connectionName))
        return;
    // With false Qt does not open the connection just to close it. The handle is a temporary that
    // is gone by the next line, as removal requires.
    QSqlDatabase::database(connectionName, false).close();
    QSqlDatabase::removeDatabase(connectionName);
}

void TADOConnection::SetConnected(bool connect)
{
    if (connect)
        Open();
    else
        Close();
}

QSqlDatabase TADOConnection::Database()
{
    Open();
    return QSqlDatabase::database(connectionName, false);
}

// The reference holds until Close, which destroys the dialect.
const SqlDialect &TADOConnection::Dialect()
{
    Open();
    return *dialect;
}

FetchedResult TADOConnection::Execute(const QString &sql, const QVector<QVariant> &values, bool wantRows)
{
    FetchOpenCursors();
    try {
        // The rows or the count are complete on return, unlike OpenCursor, whose rows are read
        // later.
        return statements.Execute(Database(), sql, values, wantRows);
    } catch (const EDatabaseError &error) {
        RaiseClearerCause(error);
    }
}

std::unique_ptr<TRecordCursor> TADOConnection::OpenCursor(const QString &sql, const QVector<QVariant> &values)
{
    FetchOpenCursors();
    try {
        return cursorStatements.Open(Database(), sql, values);
    } catch (const EDatabaseError &error) {
        RaiseClearerCause(error);
    }
}

// To be called only inside a catch block: the bare throw passes on the error being handled, and
// without one the program would end. It never returns normally, so its callers need no result
// after it.
void TADOConnection::RaiseClearerCause(const EDatabaseError &error) const
{
    if (!sqliteFile.isEmpty() && FolderCannotBeWritten(sqliteFile, error.Message()))
        throw EDatabaseError(FolderCannotBeWrittenMessage(sqliteFile));
    throw;
}

TDatabaseCatalog TADOConnection::Catalog()
{
    // Opens first because kind is set while connecting, and the arguments below may be evaluated
    // in any order.
    Open();
    // The runner keeps a pointer to this connection, so the catalog must not be used after the
    // connection is destroyed.
    auto run = [this](const QString &sql, const QVector<QVariant> &values, bool wantRows) {
        return Execute(sql, values, wantRows);
    };
    return TDatabaseCatalog(CatalogEngineOf(kind), run, Database());
}

const QStringList &TADOConnection::TableColumns(const QString &table)
{
    const auto found = tableColumns.constFind(table);
    if (found != tableColumns.constEnd())
        return *found;
    // The condition is false for every row, so the statement brings the column names and no data.
    // If it raises, nothing is stored for the table.
    const FetchedResult result =
        Execute(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(Dialect().QuoteName(table)), {}, true);
    QStringList columns;
    for (const FetchedResult::Column &column : result.Columns)
        columns << column.Name;
    // Later calls with the same name are answered from this store until Close empties it.
    return *tableColumns.insert(table, columns);
}

QVariant TADOConnection::InsertReturningKey(const QString &table, const QString &keyColumn,
                                            const QStringList &columns, const QVector<QVariant> &values)
{
    // The dialect decides which statements give the new key, and running them through Execute
    // gives them the same prepared store and error texts as others.
    const SqlDialect::StatementRunner run = [this](const QString &sql, const QVector<QVariant> &bound, bool wantRows) {
        return Execute(sql, bound, wantRows);
    };
    return Dialect().InsertReturningKey(run, table, keyColumn, columns, values);
}
