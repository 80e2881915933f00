#pragma once

#include "platform/data/firebird/IBDatabase.h"

// A transaction on one Firebird connection: read committed, reading the latest committed
// version of a row, and failing at once on a lock conflict instead of waiting.
class TIBTransaction : public QObject
{
    Q_OBJECT
public:
    explicit TIBTransaction(QObject *owner = nullptr);
    // Commits an open transaction; errors are dropped.
    ~TIBTransaction() override;

    TIBDatabase *DefaultDatabase() const { return database; }
    // Ends an open transaction (commit) before changing the database.
    void SetDefaultDatabase(TIBDatabase *newDatabase);

    bool InTransaction() const { return handle != 0; }
    // Raises EDatabaseError when there is no connected database or a transaction is open.
    void StartTransaction();
    // Commit and Rollback first read the rest of the partly read cursors of the database.
    void Commit();
    // Makes the changes last and keeps the transaction (and its cursors) open.
    void CommitRetaining();
    void Rollback();

    FirebirdHandle *Handle() { return &handle; }

private:
    void CheckInTransaction() const;

    QPointer<TIBDatabase> database;
    FirebirdHandle handle = 0;
};
