#pragma once

#include "platform/data/DataSet.h"

#include <QHash>
#include <QSqlQuery>

class QSqlDatabase;

// The statements with values that ran on one Qt connection, kept prepared: running the same
// text again only binds the new values and runs it. Statements without values run afresh
// (see ExecuteQtStatement). Must be cleared before its connection closes.
class TPreparedStatements
{
public:
    FetchedResult Execute(const QSqlDatabase &database, const QString &sql, const QVector<QVariant> &values,
                          bool wantRows);
    void Clear() { statements.clear(); }

private:
    QSqlQuery &Prepared(const QSqlDatabase &database, const QString &sql);

    QHash<QString, QSqlQuery> statements;
};
