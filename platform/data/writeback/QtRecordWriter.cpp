/*
 * Writes records through a TADOConnection and describes tables according to the Qt driver name.
 * ReadTable picks the SQLite or the PostgreSQL reader, and each turns catalogue rows into the same
 * TTableMetadata; another driver gets an empty description with Found false. Quoting, execution
 * and inserts are passed on to the connection, which is held by reference and must outlive the
 * writer. Finish is not overridden, so the base's empty one applies.
 */
#include "platform/data/writeback/QtRecordWriter.h"

#include "platform/data/ado/ADOConnection.h"
#include "platform/data/dialects/SqlDialect.h"

namespace {

TTableMetadata SqliteTable(TADOConnection &connection, const QString &table)
{
    TTableMetadata metadata;
    const FetchedResult columns = connection.Execute(
        QStringLiteral("SELECT name, \"notnull\", pk, upper(type), dflt_value IS NOT NULL FROM pragma_table_info(?) ORDER BY pk"),
        {table}, true);
    // Runs parallel to KeyColumns, so index 0 is the type of the first key column.
    QStringList keyTypes;
    for (const QVector<QVariant> &row : columns.Rows) {
        metadata.Found = true;
        const QString name = row[0].toString();
        if (row[1].toInt() != 0)
            metadata.Required << name;
        if (row[4].toInt() != 0)
            metadata.Defaulted << name;
        if (row[2].toInt() > 0) {
            metadata.KeyColumns << name;
            keyTypes << row[3].toString();
        }
    }
    // A single INTEGER PRIMARY KEY is the row id, which SQLite fills itself.
    if (metadata.KeyColumns.size() == 1 && keyTypes[0] == QLatin1String("INTEGER"))
        metadata.Generated << metadata.KeyColumns[0];
    return metadata;
}

// Takes two queries, one for the columns and one for the primary key. Both look only in
// current_schema(), so a table of the same name in another schema is not mixed in. A table without
// a primary key is found but has empty KeyColumns.
TTableMetadata PostgreSqlTable(TADOConnection &connection, const QString &table)
{
    TTableMetadata metadata;
    const FetchedResult columns = connection.Execute(
        QStringLiteral("SELECT column_name, is_nullable, coalesce(column_default, ''), is_identity "
                       "FROM information_schema.columns WHERE table_schema = current_schema() AND table_name = ? "
                       "ORDER BY ordinal_position"),
        {table}, true);
    for (const QVector<QVariant> &row : columns.Rows) {
        metadata.Found = true;
        const QString name = row[0].toString();
        if (row[1].toString() == QLatin1String("NO"))
            metadata.Required << name;
        // A serial column shows as a default beginning with nextval(, an identity column as
        // is_identity YES. An absent default was turned into empty text by the query, while a
        // default of an empty string arrives as a quoted literal and still counts as a default.
        if (row[2].toString().startsWith(QLatin1String("nextval(")) || row[3].toString() == QLatin1String("YES"))
            metadata.Generated << name;
        else if (!row[2].toString().isEmpty())
            metadata.Defaulted << name;
    }
    const FetchedResult keys = connection.Execute(
        QStringLiteral("SELECT k.column_name FROM information_schema.table_constraints c "
                       "JOIN information_schema.key_column_usage k ON k.constraint_name = c.constraint_name "
                       "AND k.constraint_schema = c.constraint_schema AND k.table_name = c.table_name "
                       "WHERE c.constraint_type = 'PRIMARY KEY' AND c.table_schema = current_schema() "
                       "AND c.table_name = ? ORDER BY k.ordinal_position"),
        {table}, true);
    for (const QVector<QVariant> &row : keys.Rows)
        metadata.KeyColumns << row[0].toString();
    return metadata;
}

class QtRecordWriter : public TRecordWriter
{
public:
    explicit QtRecordWriter(TADOConnection &connection) : connection(connection) {}

    QString QuoteName(const QString &name) const override { return connection.Dialect().QuoteName(name); }

    QString StoredName(const TSelectSource &table) const override
    {
        // PostgreSQL folds unquoted names to lower case and the catalogue comparison is exact, so
        // Roads has to be looked up as roads.
        if (!table.Quoted && Driver() == QLatin1String("QPSQL"))
            return table.Name.toLower();
        return table.Name;
    }

    TTableMetadata ReadTable(const TSelectSource &table) override
    {
        const QString driver = Driver();
        if (driver == QLatin1String("QSQLITE"))
            return SqliteTable(connection, StoredName(table));
        if (driver == QLatin1String("QPSQL"))
            return PostgreSqlTable(connection, StoredName(table));
        return TTableMetadata();
    }

    FetchedResult Run(const QString &sql, const QVector<QVariant> &values, bool wantRows) override
    {
        return connection.Execute(sql, values, wantRows);
    }

    QVariant InsertReturningKey(const QString &table, const QString &keyColumn, const QStringList &columns,
                                const QVector<QVariant> &values) override
    {
        return connection.InsertReturningKey(table, keyColumn, columns, values);
    }

private:
    QString Driver() const { return connection.Database().driverName(); }

    TADOConnection &connection;
};

} // namespace

std::unique_ptr<TRecordWriter> MakeQtRecordWriter(TADOConnection &connection)
{
    return std::make_unique<QtRecordWriter>(connection);
}
