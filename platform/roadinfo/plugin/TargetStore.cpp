#include "platform/roadinfo/plugin/TargetStore.h"

#include "platform/data/ConnectionString.h"
#include "platform/data/Field.h"
#include "platform/data/SqlDialect.h"
#include "platform/roadinfo/RoadInfoError.h"
#include "platform/roadinfo/plugin/TargetSchema.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

[[noreturn]] void RaiseDatabaseError(const QString &cause)
{
    throw ERoadInfoError(QStringLiteral("Ошибка базы данных информационной системы: %1").arg(cause));
}

[[noreturn]] void RaiseConnectionLost(const QString &cause)
{
    throw ERoadInfoError(QStringLiteral("Потеряно соединение с базой данных информационной системы: %1").arg(cause));
}

} // namespace

// Runs the action; a failure of the database becomes the system's error. Outside a
// transaction a failure also tests the connection (inside one, PostgreSQL refuses every
// statement until the rollback, which does that test).
template <class Action>
auto TTargetStore::Guarded(Action action)
{
    try {
        return action();
    } catch (const EDatabaseError &error) {
        if (!inTransaction && !StillConnected())
            RaiseConnectionLost(error.Message());
        RaiseDatabaseError(error.Message());
    }
}

bool TTargetStore::StillConnected()
{
    if (!connection.Connected())
        return false;
    QSqlQuery probe(connection.Database());
    if (probe.exec(QStringLiteral("SELECT 1")))
        return true;
    Close();
    return false;
}

QVariant NullNumber()
{
    return QVariant(QMetaType(QMetaType::Double));
}

QVariant NullText()
{
    return QVariant(QMetaType(QMetaType::QString));
}

QVariant NullInteger()
{
    return QVariant(QMetaType(QMetaType::Int));
}

void TTargetStore::SetConnectionString(const QString &text)
{
    if (text != connection.ConnectionString())
        Close();
    connection.SetConnectionString(text);
}

// A save commits into the write-ahead log without waiting for the disk: a crash of the
// process still loses nothing committed, and a power cut never corrupts the file (it may
// lose the last saves). A new database gets small pages, so that each save writes little
// into the log; the log is copied back into the file every 10,000 pages rather than every
// 1,000, so that pages that many saves change are copied once. A file that cannot take the
// log (read-only) stays as it is: it is still read.
void TTargetStore::UseWriteAheadLog()
{
    try {
        connection.Execute(QStringLiteral("PRAGMA page_size=1024"), {}, false);
        connection.Execute(QStringLiteral("PRAGMA journal_mode=WAL"), {}, true);
        connection.Execute(QStringLiteral("PRAGMA synchronous=NORMAL"), {}, false);
        connection.Execute(QStringLiteral("PRAGMA wal_autocheckpoint=10000"), {}, true);
    } catch (const EDatabaseError &) {
    }
}

void TTargetStore::Reconnect()
{
    if (!inTransaction)
        (void)StillConnected();
    Open();
}

void TTargetStore::Close()
{
    measurementValueCounts.clear();
    connection.Close();
    inTransaction = false;
}

void TTargetStore::Open()
{
    if (connection.Connected())
        return;
    if (connection.ConnectionString().isEmpty())
        throw ERoadInfoError(QStringLiteral("Не задана строка подключения к базе данных информационной системы"));
    try {
        kind = MapToQtConnection(ConnectionString::Parse(connection.ConnectionString())).Kind;
        connection.Open();
        if (kind == TargetKind::Sqlite)
            UseWriteAheadLog();
    } catch (const EDatabaseError &error) {
        RaiseDatabaseError(error.Message());
    }
    try {
        CreateSchemaWhenEmpty(*this);
    } catch (...) {
        Close();
        throw;
    }
}

FetchedResult TTargetStore::Select(const QString &sql, const QVector<QVariant> &values)
{
    Open();
    return Guarded([&] { return connection.Execute(sql, values, true); });
}

void TTargetStore::Execute(const QString &sql, const QVector<QVariant> &values)
{
    Open();
    Guarded([&] { connection.Execute(sql, values, false); });
}

int TTargetStore::Insert(const QString &table, const QString &keyColumn, const QStringList &columns,
                         const QVector<QVariant> &values)
{
    Open();
    return Guarded([&] { return connection.InsertReturningKey(table, keyColumn, columns, values).toInt(); });
}

QString TTargetStore::Name(const QString &name)
{
    Open();
    return connection.Dialect().QuoteName(name);
}

TargetKind TTargetStore::Kind()
{
    Open();
    return kind;
}

void TTargetStore::Begin()
{
    Open();
    QSqlDatabase database = connection.Database();
    if (database.transaction()) {
        inTransaction = true;
        return;
    }
    const QString cause = database.lastError().text();
    if (!StillConnected())
        RaiseConnectionLost(cause);
    RaiseDatabaseError(cause);
}

void TTargetStore::Commit()
{
    QSqlDatabase database = connection.Database();
    if (!database.commit())
        RaiseDatabaseError(database.lastError().text());
    inTransaction = false;
}

// A rollback that fails means the connection is gone: it is closed, so the next statement
// connects again.
void TTargetStore::Rollback()
{
    if (!connection.Connected())
        return;
    inTransaction = false;
    if (!connection.Database().rollback())
        Close();
}

TStoreTransaction::~TStoreTransaction()
{
    if (!done)
        store.Rollback();
}

void TStoreTransaction::Commit()
{
    store.Commit();
    done = true;
}
