#pragma once

#include "platform/data/dataset/RecordCursor.h"

#include <QHash>

class QSqlDatabase;
class QSqlQuery;

// Runs a query with "?" markers on a Qt connection, every value bound in order, and hands its
// rows over as they are read (a forward-only cursor). Failures raise EDatabaseError with the
// driver's text and the statement.
std::unique_ptr<TRecordCursor> OpenQtCursor(const QSqlDatabase &database, const QString &sql,
                                            const QVector<QVariant> &values);

// The prepared queries of the cursors of one Qt connection: a text with values is prepared
// once and its query serves the later cursors of the same text whenever no cursor holds it.
// Must be cleared before its connection closes.
class TQtCursorStatements
{
public:
    std::unique_ptr<TRecordCursor> Open(const QSqlDatabase &database, const QString &sql,
                                        const QVector<QVariant> &values);
    void Clear() { queries.clear(); }

private:
    QHash<QString, std::shared_ptr<QSqlQuery>> queries;
};
