#include "platform/roadinfo/plugin/TargetStore.h"

#include "platform/data/ado/ConnectionString.h"
#include "platform/data/fields/Field.h"
#include "platform/data/statements/QtStatement.h"
#include "platform/data/dialects/SqlDialect.h"
#include "platform/roadinfo/RoadInfoError.h"
#include "platform/roadinfo/plugin/TargetSchema.h"

#include <QSqlError>
#include <QSqlQuery>
#include <type_traits>
#include <utility>

namespace {

[[noreturn]] void RaiseDatabaseError(const QString &cause)
{
    throw ERoadInfoError(QStringLiteral("Ошибка базы данных информационной системы: %1").arg(cause));
}

[[noreturn]] void RaiseConnectionLost(const QString &cause)
{
    throw ERoadInfoError(QStringLiteral("Потеряно соединение с базой данных информационной системы: %1").arg(cause));
}

// The server's words for a failure: a statement's own cause, without the statement.
QString CauseOf(const EDatabaseError &error)
{
    const auto *statement = dynamic_cast<const EStatementError *>(&error);
    return statement ? statement->Cause() : error.Message();
}

constexpr int keysPerBlock = 256;

// The savepoint that each unit of an open group runs under.
const QString savepoint = QStringLiteral("SAVEPOINT road_save");
const QString releaseSavepoint = QStringLiteral("RELEASE SAVEPOINT road_save");
const QString rollbackToSavepoint = QStringLiteral("ROLLBACK TO SAVEPOINT road_save");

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
            RaiseConnectionLost(CauseOf(error));
        RaiseDatabaseError(error.Message());
    }
}

template <class Action>
auto TTargetStore::Run(bool writes, Action action)
{
    Open();
    const bool ownUnit = GroupsCommitTogether() && !inTransaction && (writes || group == GroupState::Open);
    if (!ownUnit)
        return Guarded(action);
    TStoreTransaction unit(*this);
    if constexpr (std::is_void_v<decltype(action())>) {
        Guarded(action);
        unit.Commit();
    } else {
        auto result = Guarded(action);
        unit.Commit();
        return result;
    }
}

bool TTargetStore::StillConnected()
{
    if (!connection.Connected())
        return false;
    QSqlQuery probe(connection.Database());
    if (probe.exec(QStringLiteral("SELECT 1")))
        return true;
    LoseConnection(QtErrorCause(probe.lastError()));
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
    if (group == GroupState::Open) {
        group = GroupState::Lost;
        if (groupLoss.isEmpty())
            groupLoss = QStringLiteral("соединение закрыто");
    }
    measurementValueCounts.clear();
    pipeline.Clear();
    pipeline.ForgetPrepared();
    savepointSent = false;
    keyBlocks.clear();
    connection.Close();
    inTransaction = false;
}

void TTargetStore::LoseConnection(const QString &cause)
{
    if (group == GroupState::Open)
        groupLoss = cause;
    Close();
}

void TTargetStore::Open()
{
    if (group == GroupState::Lost)
        RaiseConnectionLost(groupLoss);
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
    return Run(false, [&] {
        if (!Pipelined())
            return connection.Execute(sql, values, true);
        pipeline.AddQuery(sql, values);
        return SendPipeline();
    });
}

void TTargetStore::Execute(const QString &sql, const QVector<QVariant> &values)
{
    Run(true, [&] {
        if (Pipelined())
            pipeline.Add(sql, values);
        else
            connection.Execute(sql, values, false);
    });
}

int TTargetStore::Insert(const QString &table, const QString &keyColumn, const QStringList &columns,
                         const QVector<QVariant> &values)
{
    return Run(true, [&] {
        if (kind != TargetKind::PostgreSql)
            return connection.InsertReturningKey(table, keyColumn, columns, values).toInt();
        const int key = NextKey(table, keyColumn);
        QStringList names{connection.Dialect().QuoteName(keyColumn)};
        for (const QString &column : columns)
            names << connection.Dialect().QuoteName(column);
        const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (?%3)")
                                .arg(connection.Dialect().QuoteName(table), names.join(QStringLiteral(", ")),
                                     QStringLiteral(", ?").repeated(columns.size()));
        QVector<QVariant> bound{key};
        bound += values;
        if (Pipelined())
            pipeline.Add(sql, bound);
        else
            connection.Execute(sql, bound, false);
        return key;
    });
}

// Keys are taken from the table's identity in blocks: one statement gives the keys of many
// rows, in the order the identity hands them out. Keys left over when the connection closes
// are not used (as those of failed inserts).
int TTargetStore::NextKey(const QString &table, const QString &keyColumn)
{
    TKeyBlock &block = keyBlocks[table];
    if (block.Next == block.Keys.size()) {
        const FetchedResult result =
            Select(QStringLiteral("SELECT nextval(pg_get_serial_sequence(?, ?)) FROM generate_series(1, %1)").arg(keysPerBlock),
                   {connection.Dialect().QuoteName(table), keyColumn});
        block = {};
        for (const QVector<QVariant> &row : result.Rows)
            block.Keys << row.front().toInt();
    }
    return block.Keys[block.Next++];
}

bool TTargetStore::Pipelined() const
{
    return group == GroupState::Open && inTransaction;
}

// In a unit whose savepoint has not reached the server yet, it is the pipeline's first
// statement: it stands once the server ran that.
FetchedResult TTargetStore::SendPipeline()
{
    if (pipeline.IsEmpty())
        return {};
    try {
        FetchedResult rows = pipeline.Run(connection.Database());
        savepointSent = true;
        return rows;
    } catch (const EDatabaseError &error) {
        savepointSent = savepointSent || pipeline.Succeeded() > 0;
        if (!pipeline.ConnectionLost())
            throw;
        const QString cause = CauseOf(error);
        LoseConnection(cause);
        RaiseConnectionLost(cause);
    }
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

// Only PostgreSQL: the import's own connection writes the dictionaries of an SQLite file,
// which a transaction held open here would lock out.
bool TTargetStore::GroupsCommitTogether() const
{
    return group != GroupState::None && kind == TargetKind::PostgreSql;
}

bool TTargetStore::Steer(const QString &sql)
{
    QSqlQuery query(connection.Database());
    if (query.exec(sql))
        return true;
    steerCause = QtErrorCause(query.lastError());
    return false;
}

void TTargetStore::BeginTransaction()
{
    QSqlDatabase database = connection.Database();
    if (database.transaction())
        return;
    const QString cause = QtErrorCause(database.lastError());
    if (!StillConnected())
        RaiseConnectionLost(cause);
    RaiseDatabaseError(cause);
}

void TTargetStore::Begin()
{
    Open();
    if (!GroupsCommitTogether()) {
        BeginTransaction();
        inTransaction = true;
        return;
    }
    if (group == GroupState::Asked) {
        BeginTransaction();
        group = GroupState::Open;
    }
    // The savepoint goes to the server with the unit's statements, in one round trip.
    pipeline.Add(savepoint, {});
    savepointSent = false;
    inTransaction = true;
}

void TTargetStore::Commit()
{
    if (group == GroupState::Open) {
        pipeline.Add(releaseSavepoint, {});
        Guarded([&] { SendPipeline(); });
        inTransaction = false;
        return;
    }
    QSqlDatabase database = connection.Database();
    if (!database.commit())
        RaiseDatabaseError(QtErrorCause(database.lastError()));
    inTransaction = false;
}

// A rollback that fails means the connection is gone: it is closed, so the next statement
// connects again (or, in a group, raises the loss).
void TTargetStore::Rollback()
{
    pipeline.Clear();
    if (!connection.Connected())
        return;
    inTransaction = false;
    if (group == GroupState::Open) {
        // Nothing of a unit whose statements never left reached the server.
        if (std::exchange(savepointSent, false) && (!Steer(rollbackToSavepoint) || !Steer(releaseSavepoint)))
            LoseConnection(steerCause);
        return;
    }
    if (!connection.Database().rollback())
        Close();
}

void TTargetStore::BeginGroup()
{
    group = GroupState::Asked;
    groupLoss.clear();
}

void TTargetStore::CommitGroup()
{
    const GroupState state = std::exchange(group, GroupState::None);
    if (state == GroupState::Lost)
        RaiseConnectionLost(groupLoss);
    if (state != GroupState::Open)
        return;
    QSqlDatabase database = connection.Database();
    if (database.commit())
        return;
    const QString cause = QtErrorCause(database.lastError());
    if (!StillConnected())
        RaiseConnectionLost(cause);
    RaiseDatabaseError(cause);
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
