/*
 * Ties the general query class to Firebird. Statements, cursors and record writes all go through
 * ActiveTransaction first, which picks the transaction and makes sure that it and the connection
 * are open. The handles and the statement cache then travel in a FirebirdContext to the functions
 * that do the work.
 */
#include "platform/data/firebird/IBQuery.h"

#include "platform/data/firebird/FirebirdStatement.h"
#include "platform/data/writeback/FirebirdRecordWriter.h"

TIBQuery::TIBQuery(QObject *owner) : TCustomQuery(owner)
{
}

void TIBQuery::SetDatabase(TIBDatabase *newDatabase)
{
    // An open result belongs to the old database and its transaction, so it is closed before the
    // switch.
    Close();
    database = newDatabase;
}

void TIBQuery::SetTransaction(TIBTransaction *newTransaction)
{
    Close();
    transaction = newTransaction;
}

// The query's own transaction comes before the database's default one. The settings are checked
// before anything is opened, so a wrongly set up query neither connects nor starts a transaction.
TIBTransaction &TIBQuery::ActiveTransaction()
{
    if (!database)
        throw EDatabaseError(QStringLiteral("Запросу не назначена база данных"));
    TIBTransaction *active = transaction ? transaction.data() : database->DefaultTransaction();
    if (!active)
        throw EDatabaseError(QStringLiteral("Запросу не назначена транзакция"));
    if (active->DefaultDatabase() != database)
        throw EDatabaseError(QStringLiteral("Транзакция запроса относится к другой базе данных"));
    database->Open();
    if (!active->InTransaction())
        active->StartTransaction();
    return *active;
}

FetchedResult TIBQuery::Execute(const PositionalStatement &statement, const QVector<QVariant> &values,
                                bool wantRows)
{
    TIBTransaction &active = ActiveTransaction();
    const FirebirdContext context{database->Handle(), active.Handle(), database->StatementCache()};
    return RunFirebirdStatement(context, statement.Sql, values, wantRows);
}

std::unique_ptr<TRecordCursor> TIBQuery::OpenStatementCursor(const PositionalStatement &statement,
                                                             const QVector<QVariant> &values)
{
    TIBTransaction &active = ActiveTransaction();
    return OpenFirebirdCursor({database->Handle(), active.Handle(), database->StatementCache()}, statement.Sql,
                              values);
}

// Both functions capture this query, so the writer must not outlive it. The transaction is looked
// up on each call and started again if it has ended in the meantime.
std::unique_ptr<TRecordWriter> TIBQuery::MakeRecordWriter()
{
    auto run = [this](const QString &sql, const QVector<QVariant> &values, bool wantRows) {
        TIBTransaction &active = ActiveTransaction();
        // Partly read cursors are read to their end before the write, so their remaining rows are
        // fetched before this statement changes data.
        database->FetchOpenCursors();
        return RunFirebirdStatement({database->Handle(), active.Handle(), database->StatementCache()}, sql, values,
                                    wantRows);
    };
    return MakeFirebirdRecordWriter(run, [this] { ActiveTransaction().CommitRetaining(); });
}
