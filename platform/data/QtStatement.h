#pragma once

#include "platform/data/DataSet.h"

class QSqlDatabase;
class QSqlError;
class QSqlQuery;

// The platform's field type for a column whose values Qt gives as the meta type.
TFieldType FieldTypeFromMetaType(int metaTypeId);

// Runs a statement with "?" markers on a Qt connection, every value bound in order. With
// wantRows, all rows of its result are fetched (a statement without a result is an error).
// Failures raise EDatabaseError with the driver's text and the statement.
FetchedResult ExecuteQtStatement(const QSqlDatabase &database, const QString &sql,
                                 const QVector<QVariant> &values, bool wantRows);

// The result of a query that has just run: its rows when wanted, else the rows it changed.
FetchedResult TakeQtResult(QSqlQuery &query, const QString &sql, bool wantRows);

[[noreturn]] void RaiseQtStatementError(const QSqlError &error, const QString &sql);
