#pragma once

#include "platform/data/dataset/FetchedResult.h"

#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVector>
#include <vector>

struct pg_conn;

// Statements for a PostgreSQL server that are sent together and answered together, in one
// round trip: libpq's pipeline mode on the Qt connection's own libpq connection. Every value
// is bound as a parameter (as text, of the type the statement gives its place). The server
// runs them in order and skips the rest after a failed one.
class TStatementPipeline
{
public:
    void Add(const QString &sql, const QVector<QVariant> &values);
    // A query whose rows the next run gives (one a run).
    void AddQuery(const QString &sql, const QVector<QVariant> &values);
    bool IsEmpty() const { return statements.isEmpty(); }
    void Clear() { statements.clear(); }
    // Sends the statements added and waits for their answers; the pipeline is empty afterwards.
    // Gives the rows of the query added, numbers as numbers and texts as texts. The first
    // failure raises EStatementError with the server's cause and that statement.
    FetchedResult Run(const QSqlDatabase &database);
    // How many statements of the last run the server ran before a failure (all without one).
    int Succeeded() const { return succeeded; }
    // Whether the last run found the connection gone.
    bool ConnectionLost() const { return connectionLost; }

    // The connection is new: no statement is prepared on it.
    void ForgetPrepared()
    {
        prepared.clear();
        namesGiven = 0;
    }

    // The first failure of a run: the server's cause and code, and the statement's index.
    struct TFailureAt
    {
        QString Cause;
        QString Code;
        int Statement = -1;
    };

private:
    struct TStatement
    {
        QByteArray Sql;
        QVector<QByteArray> Values;
        QVector<bool> Nulls;
        bool WantsRows = false;
    };
    // An answer the server owes: a statement's, or the preparing of one under the name.
    struct TAnswer
    {
        int Statement = 0;
        QByteArray Prepared;
    };

    std::vector<TAnswer> Send(pg_conn *connection, const QVector<TStatement> &sent);
    TFailureAt ReadAnswers(pg_conn *connection, const QVector<TStatement> &sent, const std::vector<TAnswer> &answers,
                           FetchedResult &rows);

    QVector<TStatement> statements;
    // The names of the statements prepared on the connection, by their text.
    QHash<QByteArray, QByteArray> prepared;
    int namesGiven = 0;
    int succeeded = 0;
    bool connectionLost = false;
};
