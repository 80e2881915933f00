#pragma once

#include "platform/data/dataset/DataSet.h"

class QSqlDatabase;
class QSqlError;
class QSqlQuery;
class QSqlRecord;

// The platform's field type for a column whose values Qt gives as the meta type.
TFieldType FieldTypeFromMetaType(int metaTypeId);
// The columns of a result, with their platform types.
std::vector<FetchedResult::Column> ColumnsOfRecord(const QSqlRecord &record);

// Runs a statement with "?" markers on a Qt connection, every value bound in order. With
// wantRows, all rows of its result are fetched (a statement without a result is an error).
// Failures raise EDatabaseError with the driver's text and the statement.
FetchedResult ExecuteQtStatement(const QSqlDatabase &database, const QString &sql,
                                 const QVector<QVariant> &values, bool wantRows);

// The result of a query that has just run: its rows when wanted, else the rows it changed.
FetchedResult TakeQtResult(QSqlQuery &query, const QString &sql, bool wantRows);

// A statement that the database refused. The message names the cause and the statement; the
// cause alone is the database's own words, for texts where the statement means nothing to the
// reader (a connection found lost).
class EStatementError : public EDatabaseError
{
public:
    EStatementError(const QSqlError &error, const QString &sql);
    const QString &Cause() const { return cause; }

private:
    QString cause;
};

// The database's words for a failure, else the driver's. Qt's PostgreSQL driver puts the
// server's error code in parentheses after them, empty when the failure came without one (a
// lost connection): the empty pair is left out.
QString QtErrorCause(const QSqlError &error);

[[noreturn]] void RaiseQtStatementError(const QSqlError &error, const QString &sql);
