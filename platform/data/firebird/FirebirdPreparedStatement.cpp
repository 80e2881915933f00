/*
 * Keeps a statement prepared on the server together with its column and parameter descriptors. The
 * constructor allocates the handle, prepares the text and gives the columns their buffers;
 * parameters are described only on binding. For each further run the open cursor is closed, values
 * are bound anew and the statement is executed with the same handle.
 */
#include "platform/data/firebird/FirebirdPreparedStatement.h"

#include "platform/base/AnsiCodec.h"
#include "platform/data/firebird/FirebirdParameters.h"
#include "platform/data/firebird/FirebirdStatement.h"
#include "platform/data/firebird/FirebirdStatus.h"

namespace {

void DescribeColumns(isc_stmt_handle *statement, FirebirdSqlda &columns, const QString &failure)
{
    // Preparing fills in as many variables as there is room for but reports the full count. A
    // query with 20 columns does not fit the initial 16, so the area is enlarged and described
    // again before buffers are allocated.
    if (!columns.Fits()) {
        columns.Reserve(columns.Count());
        FirebirdStatus status;
        isc_dsql_describe(status.Vector(), statement, SQLDA_VERSION1, columns.Get());
        status.Check(failure);
    }
    columns.AllocateBuffers();
}

} // namespace

FirebirdPreparedStatement::FirebirdPreparedStatement(const FirebirdContext &context, const QString &sql,
                                                     int parameterCount)
    : sql(sql), failure(QStringLiteral("Ошибка выполнения запроса \"%1\":").arg(sql.simplified())), columns(16),
      parameters(parameterCount)
{
    {
        FirebirdStatus status;
        isc_dsql_allocate_statement(status.Vector(), context.Database, &handle);
        status.Check(QStringLiteral("Ошибка создания запроса"));
    }
    const QByteArray text = StringToAnsi(sql);
    FirebirdStatus status;
    isc_dsql_prepare(status.Vector(), context.Transaction, &handle, 0, text.constData(), SQL_DIALECT_V6,
                     columns.Get());
    // The destructor does not run when a constructor throws, so the handle is dropped here. A
    // second status vector keeps the drop from overwriting the error to be reported.
    if (status.Failed()) {
        FirebirdStatus dropStatus;
        isc_dsql_free_statement(dropStatus.Vector(), &handle, DSQL_drop);
        status.Check(failure);
    }
    DescribeColumns(&handle, columns, failure);
}

FirebirdPreparedStatement::~FirebirdPreparedStatement()
{
    FirebirdStatus status;
    isc_dsql_free_statement(status.Vector(), &handle, DSQL_drop);
}

void FirebirdPreparedStatement::Bind(const QVector<QVariant> &values, const FirebirdContext &context)
{
    // Describing again gives back the declared types, which binding a value may have changed.
    FirebirdStatus status;
    isc_dsql_describe_bind(status.Vector(), &handle, SQLDA_VERSION1, parameters.Get());
    status.Check(failure);
    // Compared before the loop, which indexes both the descriptor and the values by the server's
    // count.
    if (parameters.Count() != values.size())
        throw EDatabaseError(QStringLiteral("%1\nЗапрос ожидает параметров: %2, передано: %3")
                                 .arg(failure).arg(parameters.Count()).arg(values.size()));
    for (int i = 0; i < parameters.Count(); ++i)
        BindFirebirdParameter(parameters, i, values[i], context);
}

void FirebirdPreparedStatement::CloseCursor()
{
    // A cursor already closed (by the end of its transaction) reports an error that changes nothing.
    FirebirdStatus status;
    // DSQL_close ends the cursor and keeps the statement prepared, unlike DSQL_drop. The status is
    // deliberately left unchecked.
    isc_dsql_free_statement(status.Vector(), &handle, DSQL_close);
}
