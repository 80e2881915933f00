/*
 * Connects the general query class to a TDatabase. The base class calls the overrides for
 * statements, cursors and record writers, and they pass the work to the database, which opens
 * itself if needed. The link is a QPointer, so it turns null when the database object is
 * destroyed.
 */
#include "platform/data/bde/BdeQuery.h"

#include "platform/data/bde/BdeDatabase.h"

TQuery::TQuery(QObject *owner) : TCustomQuery(owner)
{
}

// Closes first, while the old database is still linked, since an open cursor belongs to its
// connection.
void TQuery::SetDatabase(TDatabase *newDatabase)
{
    Close();
    database = newDatabase;
}

void TQuery::SetRequestLive(bool on)
{
    Close();
    requestLive = on;
}

TDatabase &TQuery::CheckedDatabase() const
{
    if (!database)
        throw EDatabaseError(QStringLiteral("Для запроса не задана база данных (DatabaseName)"));
    return *database;
}

void TQuery::Prepare()
{
    CheckedDatabase().Open();
}

// Both conditions must hold: live editing is asked for, and the base class finds the statement
// editable.
bool TQuery::CanModify() const
{
    return LiveRequested() && TCustomQuery::CanModify();
}

FetchedResult TQuery::Execute(const PositionalStatement &statement, const QVector<QVariant> &values, bool wantRows)
{
    return CheckedDatabase().Execute(statement.Sql, values, wantRows);
}

std::unique_ptr<TRecordCursor> TQuery::OpenStatementCursor(const PositionalStatement &statement,
                                                           const QVector<QVariant> &values)
{
    return CheckedDatabase().OpenCursor(statement.Sql, values);
}

// Gives the engine's connection, not the TDatabase itself, because that is what the cursors run
// on.
TCustomConnection *TQuery::CursorConnection() const
{
    return database ? database->EngineConnection() : nullptr;
}

// Without a database this returns null, whereas running a statement raises.
std::unique_ptr<TRecordWriter> TQuery::MakeRecordWriter()
{
    return database ? database->MakeRecordWriter() : nullptr;
}
