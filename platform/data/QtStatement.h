#pragma once

#include "platform/data/DataSet.h"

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

[[noreturn]] void RaiseQtStatementError(const QSqlError &error, const QString &sql);
