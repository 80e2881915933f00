#pragma once

#include "platform/data/dataset/DataSet.h"

#include <QSqlQuery>
#include <unordered_map>

class QSqlDatabase;

// The statements with values that ran on one Qt connection, kept prepared: running the same
// text again only binds the new values and runs it. A prepared statement keeps its bound
// values between runs, so a value equal in type and content to the one it holds is not bound
// again (rows of one kind repeat most of theirs: names, nulls, owner keys). Statements without values run afresh
// (see ExecuteQtStatement). Must be cleared before its connection closes.
class TPreparedStatements
{
public:
    FetchedResult Execute(const QSqlDatabase &database, const QString &sql, const QVector<QVariant> &values,
                          bool wantRows);
    void Clear() { statements.clear(); }

private:
    struct TPrepared
    {
        QSqlQuery Query;
        // The values the statement holds from its last run.
        QVector<QVariant> Bound;
    };

    TPrepared &Prepared(const QSqlDatabase &database, const QString &sql);

    std::unordered_map<QString, TPrepared> statements;
};
