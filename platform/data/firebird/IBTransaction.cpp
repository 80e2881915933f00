/*
 * Starts and ends one Firebird transaction, with a handle of 0 meaning that none is open. The
 * transaction registers itself with its database, which commits it on closing. Commit and Rollback
 * end the cursors on the server, so they first have the database read the remaining rows;
 * CommitRetaining keeps the cursors and skips that step.
 */
#include "platform/data/firebird/IBTransaction.h"

#include "platform/data/firebird/FirebirdStatus.h"
#include "platform/data/firebird/IBError.h"

namespace {

// The version byte must come first. The block has no terminating zero, so its length is passed
// along with it.
const char transactionParameters[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed,
                                      isc_tpb_rec_version, isc_tpb_nowait};

} // namespace

TIBTransaction::TIBTransaction(QObject *owner) : QObject(owner)
{
}

TIBTransaction::~TIBTransaction()
{
    try {
        SetDefaultDatabase(nullptr);
    } catch (const Exception &) {
        // A transaction that cannot be committed is dropped with the object.
    }
}

void TIBTransaction::SetDefaultDatabase(TIBDatabase *newDatabase)
{
    if (newDatabase == database)
        return;
    // The commit comes while the old database is still set, because Commit needs it to read the
    // open cursors. If it throws, the transaction stays registered where it was.
    if (InTransaction())
        Commit();
    if (database)
        database->RemoveTransaction(this);
    database = newDatabase;
    if (database)
        database->AddTransaction(this);
}

void TIBTransaction::StartTransaction()
{
    if (!database)
        throw EDatabaseError(QStringLiteral("Транзакции не назначена база данных"));
    // Unlike a query, a transaction does not open the connection itself; it raises an error when
    // there is none.
    database->CheckConnected();
    if (InTransaction())
        throw EDatabaseError(QStringLiteral("Транзакция уже начата"));
    FirebirdStatus status;
    isc_start_transaction(status.Vector(), &handle, 1, database->Handle(),
                          static_cast<unsigned short>(sizeof transactionParameters), transactionParameters);
    // A failed start must leave the handle at 0, or InTransaction would report a transaction that
    // does not exist.
    if (status.Failed())
        handle = 0;
    status.Check(QStringLiteral("Не удалось начать транзакцию:"));
}

void TIBTransaction::CheckInTransaction() const
{
    if (!InTransaction())
        throw EDatabaseError(QStringLiteral("Транзакция не начата"));
}

void TIBTransaction::Commit()
{
    CheckInTransaction();
    if (database)
        database->FetchOpenCursors();
    FirebirdStatus status;
    // The library sets the handle to 0 on success. After a failure it stays set, so the
    // transaction still counts as open and can be rolled back.
    isc_commit_transaction(status.Vector(), &handle);
    status.Check(QStringLiteral("Не удалось завершить транзакцию:"));
}

void TIBTransaction::CommitRetaining()
{
    CheckInTransaction();
    FirebirdStatus status;
    isc_commit_retaining(status.Vector(), &handle);
    status.Check(QStringLiteral("Не удалось сохранить изменения транзакции:"));
}

void TIBTransaction::Rollback()
{
    CheckInTransaction();
    if (database)
        database->FetchOpenCursors();
    FirebirdStatus status;
    // As with a commit, success clears the handle, and StartTransaction can be called again.
    isc_rollback_transaction(status.Vector(), &handle);
    status.Check(QStringLiteral("Не удалось откатить транзакцию:"));
}
