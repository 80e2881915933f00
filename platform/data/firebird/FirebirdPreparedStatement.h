#pragma once

#include "platform/data/firebird/FirebirdSqlda.h"

#include <QString>
#include <QVariant>
#include <QVector>

struct FirebirdContext;

// A statement prepared on a connection, with its described columns and room for its
// parameters; dropped when it is destroyed. The same statement can run again with new values.
class FirebirdPreparedStatement
{
public:
    FirebirdPreparedStatement(const FirebirdContext &context, const QString &sql, int parameterCount);
    ~FirebirdPreparedStatement();
    FirebirdPreparedStatement(const FirebirdPreparedStatement &) = delete;
    FirebirdPreparedStatement &operator=(const FirebirdPreparedStatement &) = delete;

    // Binds the values to the "?" markers in order; raises EDatabaseError when their number
    // differs from the statement's.
    void Bind(const QVector<QVariant> &values, const FirebirdContext &context);
    // Closes the open cursor of a query, if any, so that it can run again.
    void CloseCursor();

    const QString &Sql() const { return sql; }
    isc_stmt_handle *Handle() { return &handle; }
    FirebirdSqlda &Columns() { return columns; }
    XSQLDA *Input() { return parameters.Count() > 0 ? parameters.Get() : nullptr; }
    // The statement on one line, to begin error messages with.
    const QString &Failure() const { return failure; }

private:
    QString sql;
    QString failure;
    isc_stmt_handle handle = 0;
    FirebirdSqlda columns;
    FirebirdSqlda parameters;
};
