#pragma once

#include "platform/data/dataset/RecordCursor.h"

class QSqlDatabase;
class QSqlQuery;

// Runs a query with "?" markers on a Qt connection, every value bound in order, and hands its
// rows over as they are read (a forward-only cursor). Failures raise EDatabaseError with the
// driver's text and the statement.
std::unique_ptr<TRecordCursor> OpenQtCursor(const QSqlDatabase &database, const QString &sql,
                                            const QVector<QVariant> &values);

// The same with a query already prepared for the text: the values are bound and it runs again.
std::unique_ptr<TRecordCursor> OpenQtCursor(const std::shared_ptr<QSqlQuery> &prepared, const QString &sql,
                                            const QVector<QVariant> &values);
