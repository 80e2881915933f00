#pragma once

#include "platform/data/dataset/FetchedResult.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVector>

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

private:
    struct TStatement
    {
        QByteArray Sql;
        QVector<QByteArray> Values;
        QVector<bool> Nulls;
        bool WantsRows = false;
    };

    QVector<TStatement> statements;
    int succeeded = 0;
    bool connectionLost = false;
};
