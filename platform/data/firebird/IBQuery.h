#pragma once

#include "platform/data/dataset/DataSet.h"
#include "platform/data/firebird/IBTransaction.h"

// A query on a Firebird database. Opening it connects the database and starts the
// transaction when they are not yet; the transaction is the query's own, else the database's
// default one.
//
// Column types: SMALLINT, INTEGER and BIGINT give ftSmallint, ftInteger and ftLargeint, and
// with a scale (NUMERIC, DECIMAL) ftBCD for up to 4 decimals (size = decimals) and ftFloat
// beyond, the value being a double; FLOAT and DOUBLE PRECISION give ftFloat; DATE gives
// ftDate (a QDate), TIME ftTime (a QDateTime on 1899-12-30), TIMESTAMP ftDateTime (a
// QDateTime), date-times being in UTC with the stored fields; CHAR and VARCHAR give ftString with the length as size, CHAR values keeping
// their trailing blanks as stored; text BLOBs give ftMemo and other BLOBs ftBlob (a
// QByteArray); BOOLEAN gives ftBoolean. Texts are read and written as Windows-1251.
//
// A plain select of one table with a primary key can be edited: Post and Delete run in the
// query's transaction, which is then committed retaining its context.
//
// Parameter values: integers, doubles, booleans, texts, byte arrays, QDate, QTime, QDateTime,
// and doubles for date and time parameters (a TDateTime); a QDateTime gives its own date and
// time fields, whatever its zone. A null QVariant binds NULL.
class TIBQuery : public TCustomQuery
{
    Q_OBJECT
public:
    explicit TIBQuery(QObject *owner = nullptr);

    TIBDatabase *Database() const { return database; }
    void SetDatabase(TIBDatabase *newDatabase);
    TIBTransaction *Transaction() const { return transaction; }
    void SetTransaction(TIBTransaction *newTransaction);

protected:
    FetchedResult Execute(const PositionalStatement &statement, const QVector<QVariant> &values,
                          bool wantRows) override;
    std::unique_ptr<TRecordCursor> OpenStatementCursor(const PositionalStatement &statement,
                                                       const QVector<QVariant> &values) override;
    TCustomConnection *CursorConnection() const override { return database; }
    std::unique_ptr<TRecordWriter> MakeRecordWriter() override;

private:
    TIBTransaction &ActiveTransaction();

    QPointer<TIBDatabase> database;
    QPointer<TIBTransaction> transaction;
};
