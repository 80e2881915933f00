/*
 * Runs SQL text on a Firebird connection through its C API, either to the end at once or as a
 * cursor that hands its rows over in portions. Both ways keep one order: allocate a statement,
 * prepare it, describe its columns and set up their buffers, bind the parameters, execute, fetch.
 * The column descriptor ties the steps together: a fetch fills its buffers and CurrentRow reads
 * them out. The transaction comes from the caller in FirebirdContext and is neither committed nor
 * rolled back here.
 */
#include "platform/data/FirebirdStatement.h"

#include "platform/base/AnsiCodec.h"
#include "platform/data/FirebirdColumns.h"
#include "platform/data/FirebirdParameters.h"
#include "platform/data/FirebirdSqlda.h"
#include "platform/data/FirebirdStatus.h"

namespace {

// What isc_dsql_fetch returns when the rows are used up; it marks the normal end and must not be
// reported as an error.
constexpr int endOfFetch = 100;

// A prepared statement, dropped when it goes out of scope.
class StatementHandle
{
public:
    explicit StatementHandle(const FirebirdContext &context)
    {
        // When Check raises here the object was never built, so its destructor does not run and
        // there is no handle to drop.
        FirebirdStatus status;
        isc_dsql_allocate_statement(status.Vector(), context.Database, &handle);
        status.Check(QStringLiteral("Ошибка создания запроса"));
    }
    ~StatementHandle()
    {
        // The status goes unchecked on purpose: an exception leaving a destructor would end the
        // program, and this one also runs while another error is on its way up.
        FirebirdStatus status;
        isc_dsql_free_statement(status.Vector(), &handle, DSQL_drop);
    }
    isc_stmt_handle *Get() { return &handle; }

private:
    isc_stmt_handle handle = 0;
};

// The statement on one line, for error messages.
QString FailureContext(const QString &sql)
{
    // simplified() also folds line breaks and runs of spaces inside quoted texts, so the result is
    // for reading only and must not be executed.
    return QStringLiteral("Ошибка выполнения запроса \"%1\":").arg(sql.simplified());
}

// The value of the first item of an information reply.
int InfoItemValue(const char *reply, char item)
{
    // A reply that starts with another item gives 0, which is neither of the select types, so the
    // statement is then handled as one that is not a query.
    if (reply[0] != item)
        return 0;
    // The reply holds the item in one byte, the length in two bytes with the low one first, then
    // the value. After the item, the bytes 4 0 1 0 0 0 mean length 4 and value 1.
    const int length = isc_vax_integer(reply + 1, 2);
    return isc_vax_integer(reply + 3, static_cast<short>(length));
}

int StatementType(isc_stmt_handle *statement, const QString &failure)
{
    const char item = isc_info_sql_stmt_type;
    char reply[16] = {};
    FirebirdStatus status;
    isc_dsql_sql_info(status.Vector(), statement, 1, &item, sizeof reply, reply);
    status.Check(failure);
    return InfoItemValue(reply, isc_info_sql_stmt_type);
}

// Adds up the insert, update and delete counters of the last run. The reply nests them inside one
// item, each with its own code, length and value. Gives -1 when the reply is of another kind,
// which is also what FetchedResult holds when no count is known.
qint64 RowsAffected(isc_stmt_handle *statement, const QString &failure)
{
    const char item = isc_info_sql_records;
    char reply[64] = {};
    FirebirdStatus status;
    isc_dsql_sql_info(status.Vector(), statement, 1, &item, sizeof reply, reply);
    status.Check(failure);
    if (reply[0] != isc_info_sql_records)
        return -1;
    qint64 rows = 0;
    // Skips the outer item code and its two length bytes to reach the first counter.
    const char *position = reply + 3;
    const char *end = reply + sizeof reply;
    while (position + 3 <= end && *position != isc_info_end) {
        const char counter = *position;
        const int length = isc_vax_integer(position + 1, 2);
        // A counter that would run past the buffer ends the count, so nothing is read beyond
        // reply.
        if (position + 3 + length > end)
            break;
        // Other counters, such as the rows selected, are stepped over: 3 updated, 3 selected and 0
        // deleted give 3, not 6.
        if (counter == isc_info_req_insert_count || counter == isc_info_req_update_count ||
            counter == isc_info_req_delete_count)
            rows += isc_vax_integer(position + 3, static_cast<short>(length));
        // Code and length take 3 bytes, so a counter with a 4-byte value moves the position by 7.
        position += 3 + length;
    }
    return rows;
}

void DescribeColumns(isc_stmt_handle *statement, FirebirdSqlda &columns, const QString &failure)
{
    // Prepare has already described the columns into the slots given to it. When they do not fit,
    // the descriptor is enlarged to the reported count and described again, and only then are
    // buffers allocated, since they depend on the final description.
    if (!columns.Fits()) {
        columns.Reserve(columns.Count());
        FirebirdStatus status;
        isc_dsql_describe(status.Vector(), statement, SQLDA_VERSION1, columns.Get());
        status.Check(failure);
    }
    columns.AllocateBuffers();
}

void BindParameters(isc_stmt_handle *statement, FirebirdSqlda &parameters,
                    const QVector<QVariant> &values, const FirebirdContext &context,
                    const QString &failure)
{
    FirebirdStatus status;
    isc_dsql_describe_bind(status.Vector(), statement, SQLDA_VERSION1, parameters.Get());
    status.Check(failure);
    // The descriptor was made with one slot for each value, while the description reports what the
    // statement expects. The counts must agree before the loop, which indexes values by parameter
    // number.
    if (parameters.Count() != values.size())
        throw EDatabaseError(QStringLiteral("%1\nЗапрос ожидает параметров: %2, передано: %3")
                                 .arg(failure).arg(parameters.Count()).arg(values.size()));
    for (int i = 0; i < parameters.Count(); ++i)
        BindFirebirdParameter(parameters, i, values[i], context);
}

QVector<QVariant> CurrentRow(FirebirdSqlda &columns, const FirebirdContext &context)
{
    QVector<QVariant> row;
    row.reserve(columns.Count());
    for (int i = 0; i < columns.Count(); ++i)
        row << ReadFirebirdValue(columns.Var(i), context);
    return row;
}

void FetchRows(isc_stmt_handle *statement, FirebirdSqlda &columns, const FirebirdContext &context,
               FetchedResult &result, const QString &failure)
{
    FirebirdStatus status;
    ISC_STATUS code = 0;
    // The next fetch overwrites the column buffers, so each row is read out before the loop goes
    // on.
    while ((code = isc_dsql_fetch(status.Vector(), statement, SQLDA_VERSION1, columns.Get())) == 0)
        result.Rows.push_back(CurrentRow(columns, context));
    if (code != endOfFetch)
        status.Check(failure);
}

// Runs the prepared statement and collects what it gives.
FetchedResult ExecuteStatement(isc_stmt_handle *statement, FirebirdSqlda &columns, XSQLDA *input,
                               const FirebirdContext &context, bool wantRows, const QString &failure)
{
    FetchedResult result;
    // Columns are described before the run, so a query that gives no rows still reports its
    // columns.
    for (int i = 0; i < columns.Count(); ++i)
        result.Columns.push_back(DescribeFirebirdColumn(columns.Var(i)));
    FirebirdStatus status;
    const int type = StatementType(statement, failure);
    if (type == isc_info_sql_stmt_select || type == isc_info_sql_stmt_select_for_upd) {
        isc_dsql_execute(status.Vector(), context.Transaction, statement, SQLDA_VERSION1, input);
        status.Check(failure);
        // Without wantRows the query still runs, but its rows are left unread; RowsAffected stays
        // -1 for queries either way.
        if (wantRows)
            FetchRows(statement, columns, context, result, failure);
        return result;
    }
    // A statement that is no select but has columns, such as INSERT with RETURNING, gives its
    // single row straight from the execution. There is nothing to fetch, and the row is kept
    // whatever wantRows says.
    if (columns.Count() > 0) {
        isc_dsql_execute2(status.Vector(), context.Transaction, statement, SQLDA_VERSION1, input, columns.Get());
        status.Check(failure);
        result.Rows.push_back(CurrentRow(columns, context));
    } else {
        isc_dsql_execute(status.Vector(), context.Transaction, statement, SQLDA_VERSION1, input);
        status.Check(failure);
    }
    result.RowsAffected = RowsAffected(statement, failure);
    return result;
}

bool IsQuery(isc_stmt_handle *statement, const QString &failure)
{
    const int type = StatementType(statement, failure);
    return type == isc_info_sql_stmt_select || type == isc_info_sql_stmt_select_for_upd;
}

// A prepared statement with its described columns, ready to run.
struct PreparedStatement
{
    // The members are set up in the order of their declaration. If a step in the body raises,
    // those already built are destroyed, which also drops the statement.
    PreparedStatement(const FirebirdContext &context, const QString &sql, const QVector<QVariant> &values)
        : failure(FailureContext(sql)), statement(context), columns(16), parameters(int(values.size()))
    {
        const QByteArray text = StringToAnsi(sql);
        FirebirdStatus status;
        // Length 0 tells the API that the text ends at its zero byte; text has to live until the
        // call returns.
        isc_dsql_prepare(status.Vector(), context.Transaction, statement.Get(), 0, text.constData(),
                         SQL_DIALECT_V6, columns.Get());
        status.Check(failure);
        DescribeColumns(statement.Get(), columns, failure);
        BindParameters(statement.Get(), parameters, values, context, failure);
    }

    // A statement without parameters is run with a null descriptor.
    XSQLDA *Input() { return parameters.Count() > 0 ? parameters.Get() : nullptr; }

    QString failure;
    StatementHandle statement;
    FirebirdSqlda columns;
    FirebirdSqlda parameters;
};

// Keeps a prepared query open and reads its rows on demand. It owns the PreparedStatement, whose
// buffers and handle must last as long as rows are read; a null pointer there means that the end
// was reached.
class FirebirdCursor : public TRecordCursor
{
public:
    FirebirdCursor(const FirebirdContext &context, std::unique_ptr<PreparedStatement> prepared)
        : context(context), prepared(std::move(prepared))
    {
        // The constructor's argument has the member's name and is empty after the move, so the
        // body has to go through this->prepared.
        for (int i = 0; i < this->prepared->columns.Count(); ++i)
            columns.push_back(DescribeFirebirdColumn(this->prepared->columns.Var(i)));
        FirebirdStatus status;
        isc_dsql_execute(status.Vector(), context.Transaction, this->prepared->statement.Get(), SQLDA_VERSION1,
                         this->prepared->Input());
        status.Check(this->prepared->failure);
    }

    const std::vector<FetchedResult::Column> &Columns() const override { return columns; }

    // Appends up to count rows and gives false once the end is met. With 30 rows left and a count
    // of 100 it adds 30 and returns false, so the caller must take the rows in that case too. With
    // exactly 100 left it returns true, and the next call adds none and returns false.
    bool Fetch(std::vector<QVector<QVariant>> &rows, int count) override
    {
        if (!prepared)
            return false;
        FirebirdStatus status;
        while (count-- > 0) {
            const ISC_STATUS code = isc_dsql_fetch(status.Vector(), prepared->statement.Get(), SQLDA_VERSION1,
                                                   prepared->columns.Get());
            if (code != 0) {
                if (code != endOfFetch)
                    status.Check(prepared->failure);
                // Drops the statement at the end of the rows instead of waiting for the cursor to
                // be destroyed.
                prepared.reset();
                return false;
            }
            rows.push_back(CurrentRow(prepared->columns, context));
        }
        return true;
    }

private:
    FirebirdContext context;
    std::unique_ptr<PreparedStatement> prepared;
    std::vector<FetchedResult::Column> columns;
};

} // namespace

std::unique_ptr<TRecordCursor> OpenFirebirdCursor(const FirebirdContext &context, const QString &sql,
                                                  const QVector<QVariant> &values)
{
    auto prepared = std::make_unique<PreparedStatement>(context, sql, values);
    // Only a select can be read step by step. Anything else is executed at once, and its finished
    // result is served through the same cursor interface.
    if (IsQuery(prepared->statement.Get(), prepared->failure))
        return std::make_unique<FirebirdCursor>(context, std::move(prepared));
    return std::make_unique<TFetchedResultCursor>(ExecuteStatement(prepared->statement.Get(), prepared->columns,
                                                                   prepared->Input(), context, true,
                                                                   prepared->failure));
}

// Goes through the same steps as PreparedStatement, but the statement lives only for this call and
// is dropped on return or on an error.
FetchedResult RunFirebirdStatement(const FirebirdContext &context, const QString &sql,
                                   const QVector<QVariant> &values, bool wantRows)
{
    const QString failure = FailureContext(sql);
    StatementHandle statement(context);
    FirebirdSqlda columns(16);
    const QByteArray text = StringToAnsi(sql);
    FirebirdStatus status;
    isc_dsql_prepare(status.Vector(), context.Transaction, statement.Get(), 0, text.constData(),
                     SQL_DIALECT_V6, columns.Get());
    status.Check(failure);
    DescribeColumns(statement.Get(), columns, failure);

    FirebirdSqlda parameters(int(values.size()));
    BindParameters(statement.Get(), parameters, values, context, failure);
    XSQLDA *input = parameters.Count() > 0 ? parameters.Get() : nullptr;
    return ExecuteStatement(statement.Get(), columns, input, context, wantRows, failure);
}
