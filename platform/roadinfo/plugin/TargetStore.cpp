#include "platform/roadinfo/plugin/TargetStore.h"

#include "platform/data/ConnectionString.h"
#include "platform/data/Field.h"
#include "platform/data/SqlDialect.h"
#include "platform/roadinfo/RoadInfoError.h"
#include "platform/roadinfo/plugin/TargetSchema.h"

#include <QSqlError>

namespace {

[[noreturn]] void RaiseDatabaseError(const QString &cause)
{
    throw ERoadInfoError(QStringLiteral("Ошибка базы данных информационной системы: %1").arg(cause));
}

// Runs the action; a failure of the database becomes the system's error.
template <class Action>
auto Guarded(Action action)
{
    try {
        return action();
    } catch (const EDatabaseError &error) {
        RaiseDatabaseError(error.Message());
    }
}

} // namespace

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
    connection.SetConnectionString(text);
}

void TTargetStore::Open()
{
    if (connection.Connected())
        return;
    if (connection.ConnectionString().isEmpty())
        throw ERoadInfoError(QStringLiteral("Не задана строка подключения к базе данных информационной системы"));
    Guarded([&] {
        kind = MapToQtConnection(ConnectionString::Parse(connection.ConnectionString())).Kind;
        connection.Open();
    });
    try {
        CreateSchemaWhenEmpty(*this);
    } catch (...) {
        connection.Close();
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
    if (!database.transaction())
        RaiseDatabaseError(database.lastError().text());
}

void TTargetStore::Commit()
{
    QSqlDatabase database = connection.Database();
    if (!database.commit())
        RaiseDatabaseError(database.lastError().text());
}

void TTargetStore::Rollback()
{
    if (connection.Connected())
        connection.Database().rollback();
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
