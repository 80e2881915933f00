/*
 * Runs one SQL statement through the Firebird client library, either all at once or as a cursor
 * that fetches in batches. Both ways prepare the text, bind the values and ask the library for the
 * statement type, which decides how it is executed and what comes back. Rows pass through the
 * buffers of a FirebirdSqlda and are read out one by one before the next fetch. Only queries
 * opened as cursors return their prepared statement to the connection's cache; every other
 * statement is dropped after its run. Library errors become exceptions through
 * FirebirdStatus::Check.
 */
#include "platform/data/firebird/FirebirdStatement.h"

#include "platform/data/firebird/FirebirdColumns.h"
#include "platform/data/firebird/FirebirdPreparedStatement.h"
#include "platform/data/firebird/FirebirdStatementCache.h"
#include "platform/data/firebird/FirebirdSqlda.h"
#include "platform/data/firebird/FirebirdStatus.h"

namespace {

// isc_dsql_fetch returns this code when no row is left; it is a normal end, not an error.
constexpr int endOfFetch = 100;

// The value of the first item of an information reply.
int InfoItemValue(const char *reply, char item)
{
    // A reply that starts with another item gives 0, which matches none of the statement types
    // tested here.
    if (reply[0] != item)
        return 0;
    // After the item byte come a two-byte length, low byte first, and then the value. The bytes
    // item, 4, 0, 1, 0, 0, 0 give length 4 and value 1.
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

// Adds up the inserted, updated and deleted rows of the last execution, or gives -1 when the reply
// holds no record counts. It must run after the execute call, on the same handle.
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
    // The counters are nested inside the item: each has a code byte, a two-byte length and a
    // value. The first starts at offset 3, and with a length of 4 the next one starts at 3 + 3 + 4
    // = 10.
    const char *position = reply + 3;
    const char *end = reply + sizeof reply;
    while (position + 3 <= end && *position != isc_info_end) {
        const char counter = *position;
        const int length = isc_vax_integer(position + 1, 2);
        // The loop condition only makes sure that the three header bytes fit; this check keeps the
        // value itself inside the buffer.
        if (position + 3 + length > end)
            break;
        // The counter of selected rows is left out, so an update that reads 5 rows and changes 3
        // gives 3.
        if (counter == isc_info_req_insert_count || counter == isc_info_req_update_count ||
            counter == isc_info_req_delete_count)
            rows += isc_vax_integer(position + 3, static_cast<short>(length));
        position += 3 + length;
    }
    return rows;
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
    // Each fetch overwrites the same column buffers, so the row is turned into values before the
    // next call.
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
    // The columns are described before execution, so the caller gets them even when the query has
    // no rows or none are wanted.
    for (int i = 0; i < columns.Count(); ++i)
        result.Columns.push_back(DescribeFirebirdColumn(columns.Var(i)));
    FirebirdStatus status;
    const int type = StatementType(statement, failure);
    if (type == isc_info_sql_stmt_select || type == isc_info_sql_stmt_select_for_upd) {
        isc_dsql_execute(status.Vector(), context.Transaction, statement, SQLDA_VERSION1, input);
        status.Check(failure);
        // Without wantRows the query is still executed, so its errors show up, but nothing is
        // fetched.
        if (wantRows)
            FetchRows(statement, columns, context, result, failure);
        return result;
    }
    // Output columns on a statement that is not a query mean a single row. isc_dsql_execute2
    // writes it straight into the column buffers, with no cursor to fetch from.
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

// A kept prepared statement holds its tables in use, which a schema change would fail on.
void DropCacheBeforeSchemaChange(const FirebirdContext &context, isc_stmt_handle *statement, const QString &failure)
{
    // Callers do this after preparing and before executing, since the type is known only once the
    // text is prepared. The statement at hand is not affected: it is held by the caller, not by
    // the cache.
    if (StatementType(statement, failure) != isc_info_sql_stmt_ddl)
        return;
    if (const auto cache = context.Cache.lock())
        cache->Clear();
}

// Prepares the text, or takes the statement the connection kept for it, and binds the values.
std::unique_ptr<FirebirdPreparedStatement> PrepareStatement(const FirebirdContext &context, const QString &sql,
                                                            const QVector<QVariant> &values)
{
    // Taking a statement removes it from the cache, so two cursors open on the same text never
    // share one; the second finds nothing and prepares its own.
    std::unique_ptr<FirebirdPreparedStatement> prepared;
    if (const auto cache = context.Cache.lock())
        prepared = cache->Take(sql);
    if (!prepared)
        prepared = std::make_unique<FirebirdPreparedStatement>(context, sql, int(values.size()));
    // A reused statement was bound for its earlier run, so the values are bound on both paths. If
    // this throws, the statement is destroyed and does not go back to the cache.
    prepared->Bind(values, context);
    return prepared;
}

// Owns an executed query from its opening to its last row. A null prepared pointer marks the
// cursor as finished.
class FirebirdCursor : public TRecordCursor
{
public:
    FirebirdCursor(const FirebirdContext &context, std::unique_ptr<FirebirdPreparedStatement> prepared)
        : context(context), prepared(std::move(prepared))
    {
        // The descriptions are copied because Columns() must still answer after Release has given
        // the statement away.
        for (int i = 0; i < this->prepared->Columns().Count(); ++i)
            columns.push_back(DescribeFirebirdColumn(this->prepared->Columns().Var(i)));
        FirebirdStatus status;
        // If the execution fails, the constructor throws and the destructor does not run, so the
        // statement is destroyed with its pointer instead of being given back.
        isc_dsql_execute(status.Vector(), context.Transaction, this->prepared->Handle(), SQLDA_VERSION1,
                         this->prepared->Input());
        status.Check(this->prepared->Failure());
    }
    ~FirebirdCursor() override { Release(); }

    const std::vector<FetchedResult::Column> &Columns() const override { return columns; }

    // Appends up to count rows and returns false once the end is reached. With 120 rows and
    // batches of 50, the calls add 50, 50 and 20 rows and return true, true and false. With
    // exactly 100 rows a third call adds none and returns false, so true does not promise another
    // row.
    bool Fetch(std::vector<QVector<QVariant>> &rows, int count) override
    {
        if (!prepared)
            return false;
        FirebirdStatus status;
        while (count-- > 0) {
            const ISC_STATUS code = isc_dsql_fetch(status.Vector(), prepared->Handle(), SQLDA_VERSION1,
                                                   prepared->Columns().Get());
            if (code != 0) {
                // An error leaves by exception before Release, so the statement stays with the
                // cursor until the destructor hands it back.
                if (code != endOfFetch)
                    status.Check(prepared->Failure());
                Release();
                return false;
            }
            rows.push_back(CurrentRow(prepared->Columns(), context));
        }
        return true;
    }

private:
    // Hands the statement back to the connection for the next run of the same text.
    void Release()
    {
        // Release runs at the end of the rows and again from the destructor; the second call finds
        // nothing to do.
        if (!prepared)
            return;
        if (const auto cache = context.Cache.lock())
            cache->Give(std::move(prepared));
        // Frees the statement when the connection's cache is gone; after Give the pointer is
        // already empty.
        prepared.reset();
    }

    // A copy, since callers may pass a temporary. The handle pointers inside still refer to the
    // connection and the transaction, which have to outlive the cursor.
    FirebirdContext context;
    std::unique_ptr<FirebirdPreparedStatement> prepared;
    std::vector<FetchedResult::Column> columns;
};

} // namespace

std::unique_ptr<TRecordCursor> OpenFirebirdCursor(const FirebirdContext &context, const QString &sql,
                                                  const QVector<QVariant> &values)
{
    auto prepared = PrepareStatement(context, sql, values);
    if (IsQuery(prepared->Handle(), prepared->Failure()))
        return std::make_unique<FirebirdCursor>(context, std::move(prepared));
    DropCacheBeforeSchemaChange(context, prepared->Handle(), prepared->Failure());
    // Anything but a query is executed right here, and its finished result is wrapped as a cursor.
    // The prepared statement is destroyed on return.
    return std::make_unique<TFetchedResultCursor>(
        ExecuteStatement(prepared->Handle(), prepared->Columns(), prepared->Input(), context, true,
                         prepared->Failure()));
}

FetchedResult RunFirebirdStatement(const FirebirdContext &context, const QString &sql,
                                   const QVector<QVariant> &values, bool wantRows)
{
    // This path always prepares anew and leaves the cache alone, except to clear it before a
    // schema change.
    FirebirdPreparedStatement prepared(context, sql, int(values.size()));
    prepared.Bind(values, context);
    DropCacheBeforeSchemaChange(context, prepared.Handle(), prepared.Failure());
    return ExecuteStatement(prepared.Handle(), prepared.Columns(), prepared.Input(), context, wantRows,
                            prepared.Failure());
}
