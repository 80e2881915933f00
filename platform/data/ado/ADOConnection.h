#pragma once

#include "platform/data/statements/PreparedStatements.h"
#include "platform/data/ado/ProviderMapping.h"
#include "platform/data/statements/QtCursor.h"
#include "platform/data/catalog/DatabaseCatalog.h"
#include "platform/data/dataset/CustomConnection.h"

#include <QObject>
#include <QSqlDatabase>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <memory>

class SqlDialect;

// A connection to the target database, named by an OLE DB connection string that is kept
// exactly as given; the provider chooses the Qt driver (see MapToQtConnection). Each
// connection has a Qt connection name of its own. Failures to connect raise EDatabaseError
// naming the database and the driver's cause. Closing it closes its open queries, last first;
// a statement it runs first reads the rest of their partly read cursors.
class TADOConnection : public TCustomConnection
{
    Q_OBJECT
public:
    explicit TADOConnection(QObject *owner = nullptr);
    ~TADOConnection() override;

    const QString &ConnectionString() const { return connectionString; }
    // A new string closes the connection.
    void SetConnectionString(const QString &text);
    void Open();
    // Opens the database the settings name, whatever the connection string (for connections
    // that map their own settings).
    void OpenWith(const QtConnectionSettings &settings);
    void Close();
    bool Connected() const { return dialect != nullptr; }
    void SetConnected(bool connect);
    const QString &ConnectionName() const { return connectionName; }

    // The Qt connection and the back-end's SQL dialect; both open the connection when it is
    // closed.
    QSqlDatabase Database();
    const SqlDialect &Dialect();
    // The kind of the open database.
    TargetKind Kind() const { return kind; }
    // Runs a statement with "?" markers, every value bound in order (see ExecuteQtStatement);
    // a statement with values is prepared once and kept while the connection is open.
    FetchedResult Execute(const QString &sql, const QVector<QVariant> &values, bool wantRows);
    // Runs a query likewise and hands its rows over as they are read.
    std::unique_ptr<TRecordCursor> OpenCursor(const QString &sql, const QVector<QVariant> &values);
    // The catalog of the database; opens the connection.
    TDatabaseCatalog Catalog();
    // The names of the table's columns, read once while the connection is open.
    const QStringList &TableColumns(const QString &table);
    // Inserts a row of the columns with their values (bound, never written into the text)
    // and gives the key that the database gave the new row.
    QVariant InsertReturningKey(const QString &table, const QString &keyColumn,
                                const QStringList &columns, const QVector<QVariant> &values);

private:
    void RemoveQtConnection();
    // Raises the error again, with the cause a person can act on where the driver's words
    // hide it.
    [[noreturn]] void RaiseClearerCause(const EDatabaseError &error) const;

    QString connectionString;
    // The file of an open SQLite database.
    QString sqliteFile;
    const QString connectionName;
    std::unique_ptr<SqlDialect> dialect;
    TargetKind kind = TargetKind::Sqlite;
    TPreparedStatements statements;
    TQtCursorStatements cursorStatements;
    QHash<QString, QStringList> tableColumns;
};
