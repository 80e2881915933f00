/*
 * Answers questions about tables, keys, indexes and procedures by querying the system catalog of
 * the connected engine. Each method of TDatabaseCatalog branches on the engine and sends its SQL
 * through the runner given at construction; table lists and primary keys of the Qt engines come
 * from QSqlDatabase instead. Procedure produces a description that the free functions below turn
 * into a call text and parameter settings. Names are bound as values in the queries, while the
 * call text holds a quoted name. Unknown tables give empty lists, but an unknown procedure raises
 * EDatabaseError.
 */
#include "platform/data/catalog/DatabaseCatalog.h"

#include "platform/data/table/TableSelect.h"

#include <QSqlIndex>

#include <algorithm>

namespace {

// Duplicates are removed with regard to case, while sorting ignores it, so "Orders" and "ORDERS"
// both stay. Use it only for lists whose order has no meaning, not for the fields of a key or an
// index.
QStringList Sorted(QStringList names)
{
    names.removeDuplicates();
    names.sort(Qt::CaseInsensitive);
    return names;
}

// A PostgreSQL or SQL Server name "schema.table" as its two parts; the schema is empty
// without a dot.
std::pair<QString, QString> SchemaAndName(const QString &name)
{
    // Splits at the first dot: "sales.orders" gives "sales" and "orders", and "a.b.c" gives "a"
    // and "b.c".
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return {QString(), name};
    return {name.left(dot), name.mid(dot + 1)};
}

// The name as the Firebird catalog stores it: unquoted names in capitals.
QString FirebirdName(const QString &name)
{
    return name.toUpper();
}

// "A_1" passes; an empty name, "A B" and "A-1" do not.
bool IsMarkerName(const QString &name)
{
    return !name.isEmpty() &&
           std::all_of(name.begin(), name.end(), [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); });
}

// Anything but OUT and INOUT counts as input, including an empty mode.
TParamType PostgreSqlDirection(const QString &mode)
{
    if (mode == QLatin1String("OUT"))
        return ptOutput;
    if (mode == QLatin1String("INOUT"))
        return ptInputOutput;
    return ptInput;
}

} // namespace

// Firebird has no target kind, so it never comes out of here; TDatabase names it directly. Sqlite
// leaves the switch for the common return at the end.
CatalogEngine CatalogEngineOf(TargetKind kind)
{
    switch (kind) {
    case TargetKind::SqlServer:
        return CatalogEngine::SqlServer;
    case TargetKind::PostgreSql:
        return CatalogEngine::PostgreSql;
    case TargetKind::Sqlite:
        break;
    }
    return CatalogEngine::Sqlite;
}

// The runner is kept and called on each query, so the catalog must not outlive the database whose
// methods the runner calls. The Qt connection is used only when the engine is not Firebird.
TDatabaseCatalog::TDatabaseCatalog(CatalogEngine engine, SqlDialect::StatementRunner run, QSqlDatabase qt)
    : engine(engine), run(std::move(run)), qt(std::move(qt))
{
}

// Reads the first column of each row in the order the query gives. Trimming matters for Firebird,
// whose catalog pads names with blanks; without it later comparisons would fail.
QStringList TDatabaseCatalog::Column(const QString &sql, const QVector<QVariant> &values) const
{
    QStringList names;
    for (const QVector<QVariant> &row : run(sql, values, true).Rows)
        names.append(row.value(0).toString().trimmed());
    return names;
}

// A null rdb$view_blr leaves out views. The marker switches the system filter off: bound as 1 it
// makes the condition true for each row, bound as 0 it leaves only rows whose flag is 0 or null.
QStringList TDatabaseCatalog::FirebirdTables(bool systemTables) const
{
    return Column(QStringLiteral("select rdb$relation_name from rdb$relations where rdb$view_blr is null and "
                                 "(coalesce(rdb$system_flag, 0) = 0 or ? = 1)"),
                  {systemTables ? 1 : 0});
}

QStringList TDatabaseCatalog::TableNames(bool systemTables) const
{
    if (engine == CatalogEngine::Firebird)
        return Sorted(FirebirdTables(systemTables));
    QStringList names = qt.tables(QSql::Tables);
    // Qt lists system tables separately, so they are added on request and sorted in with the rest.
    if (systemTables)
        names += qt.tables(QSql::SystemTables);
    return Sorted(names);
}

// SQLite has no stored procedures, so its list is empty. The other queries use the same 0 or 1
// marker as FirebirdTables to let system procedures through.
QStringList TDatabaseCatalog::ProcedureNames(bool systemProcedures) const
{
    switch (engine) {
    case CatalogEngine::Sqlite:
        return {};
    case CatalogEngine::Firebird:
        return Sorted(Column(QStringLiteral("select rdb$procedure_name from rdb$procedures "
                                            "where coalesce(rdb$system_flag, 0) = 0 or ? = 1"),
                             {systemProcedures ? 1 : 0}));
    case CatalogEngine::PostgreSql:
        // An overloaded function has one row for each form; Sorted reduces them to a single name.
        return Sorted(Column(QStringLiteral("select routine_name from information_schema.routines "
                                            "where routine_schema not in ('pg_catalog', 'information_schema') "
                                            "or ? = 1"),
                             {systemProcedures ? 1 : 0}));
    case CatalogEngine::SqlServer:
        // The parentheses keep the type test in force when system objects are asked for; without
        // them the "or" would let in objects of other types.
        return Sorted(Column(QStringLiteral("select name from sys.all_objects where type = 'P' "
                                            "and (is_ms_shipped = 0 or ? = 1)"),
                             {systemProcedures ? 1 : 0}));
    }
    return {};
}

// The fields come in key order and are not sorted, because the order is part of the key. A table
// without a primary key gives an empty list. On Firebird the way leads from the constraint to its
// index and on to the segments of that index.
QStringList TDatabaseCatalog::PrimaryKey(const QString &table) const
{
    if (engine == CatalogEngine::Firebird)
        return Column(QStringLiteral("select s.rdb$field_name from rdb$relation_constraints c "
                                     "join rdb$index_segments s on s.rdb$index_name = c.rdb$index_name "
                                     "where c.rdb$relation_name = ? and c.rdb$constraint_type = 'PRIMARY KEY' "
                                     "order by s.rdb$field_position"),
                      {FirebirdName(table)});
    const QSqlIndex key = qt.primaryIndex(table);
    QStringList fields;
    for (int i = 0; i < key.count(); ++i)
        fields.append(key.fieldName(i));
    return fields;
}

// The schema of a "schema.table" name is handled differently by engine: PostgreSQL needs it split
// off for its two columns, while object_id of SQL Server takes the whole name.
QStringList TDatabaseCatalog::IndexNames(const QString &table) const
{
    switch (engine) {
    case CatalogEngine::Sqlite:
        return Sorted(Column(QStringLiteral("select name from pragma_index_list(?)"), {table}));
    case CatalogEngine::Firebird:
        return Sorted(Column(QStringLiteral("select rdb$index_name from rdb$indices where rdb$relation_name = ?"),
                             {FirebirdName(table)}));
    case CatalogEngine::PostgreSql: {
        const auto [schema, name] = SchemaAndName(table);
        // Without a schema only the current one is searched, so a table of the same name elsewhere
        // adds no indexes.
        if (schema.isEmpty())
            return Sorted(Column(QStringLiteral("select indexname from pg_indexes where tablename = ? "
                                                "and schemaname = current_schema()"),
                                 {name}));
        return Sorted(Column(QStringLiteral("select indexname from pg_indexes where tablename = ? and schemaname = ?"),
                             {name, schema}));
    }
    case CatalogEngine::SqlServer:
        // A table without a clustered index has a row with a null name here, which is no index and
        // is left out.
        return Sorted(Column(QStringLiteral("select name from sys.indexes where object_id = object_id(?) "
                                            "and name is not null"),
                             {table}));
    }
    return {};
}

// The order of the fields must be kept: TTable sorts by them. An unknown index gives an empty
// list, which TTable::OrderFields turns into an error. SQLite finds the index by its name alone.
QStringList TDatabaseCatalog::IndexFields(const QString &table, const QString &index) const
{
    switch (engine) {
    case CatalogEngine::Sqlite:
        return Column(QStringLiteral("select name from pragma_index_info(?) order by seqno"), {index});
    case CatalogEngine::Firebird:
        return Column(QStringLiteral("select s.rdb$field_name from rdb$index_segments s "
                                     "join rdb$indices i on i.rdb$index_name = s.rdb$index_name "
                                     "where i.rdb$relation_name = ? and s.rdb$index_name = ? "
                                     "order by s.rdb$field_position"),
                      {FirebirdName(table), index});
    case CatalogEngine::PostgreSql:
        // The join through any() loses the order of the columns, so array_position restores it.
        // For an indkey of 3, 1 the column numbered 3 gets position 1 and comes first, although it
        // stands later in the table.
        return Column(QStringLiteral("select a.attname from pg_index x "
                                     "join pg_class c on c.oid = x.indexrelid "
                                     "join pg_class t on t.oid = x.indrelid "
                                     "join pg_attribute a on a.attrelid = x.indrelid and a.attnum = any(x.indkey) "
                                     "where c.relname = ? and t.relname = ? "
                                     "order by array_position(x.indkey::int2[], a.attnum)"),
                      {index, SchemaAndName(table).second});
    case CatalogEngine::SqlServer:
        return Column(QStringLiteral("select c.name from sys.index_columns ic "
                                     "join sys.indexes i on i.object_id = ic.object_id and i.index_id = ic.index_id "
                                     "join sys.columns c on c.object_id = ic.object_id and c.column_id = ic.column_id "
                                     "where ic.object_id = object_id(?) and i.name = ? order by ic.key_ordinal"),
                      {table, index});
    }
    return {};
}

// Each branch sets found only after the catalog has shown the procedure, so that one without
// parameters can be told from an unknown one. SQLite never sets it and always ends in the error.
CatalogProcedure TDatabaseCatalog::Procedure(const QString &name) const
{
    CatalogProcedure procedure;
    bool found = false;
    switch (engine) {
    case CatalogEngine::Sqlite:
        break;
    case CatalogEngine::Firebird: {
        const FetchedResult kind = run(QStringLiteral("select rdb$procedure_type, rdb$procedure_outputs "
                                                      "from rdb$procedures where rdb$procedure_name = ?"),
                                       {FirebirdName(name)}, true);
        if (kind.Rows.empty())
            break;
        found = true;
        // A type of 1 is selectable and any other is not. With a null type, two outputs make the
        // procedure selectable and none makes it executable.
        const QVector<QVariant> &row = kind.Rows.front();
        // Procedures of old databases have no type: those with outputs are taken as selectable.
        procedure.Selectable = row.value(0).isNull() ? row.value(1).toInt() > 0 : row.value(0).toInt() == 1;
        // Sorting by parameter type puts inputs (0) before outputs, and the number keeps the
        // declared order within each group. The call text passes inputs by position, so it depends
        // on this.
        const FetchedResult params =
            run(QStringLiteral("select p.rdb$parameter_name, p.rdb$parameter_type, f.rdb$field_type, "
                               "f.rdb$field_scale, f.rdb$field_sub_type, f.rdb$character_length, f.rdb$field_length "
                               "from rdb$procedure_parameters p join rdb$fields f on f.rdb$field_name = p.rdb$field_source "
                               "where p.rdb$procedure_name = ? order by p.rdb$parameter_type, p.rdb$parameter_number"),
                {FirebirdName(name)}, true);
        for (const QVector<QVariant> &param : params.Rows) {
            const TFieldType type = FieldTypeOfFirebirdType(param[2].toInt(), param[3].toInt(), param[4].toInt());
            // Only text parameters get a size, counted in characters and not in bytes; the others
            // keep 0.
            const bool text = type == ftString || type == ftFixedChar;
            procedure.Params.push_back({param[0].toString().trimmed(), type,
                                        param[1].toInt() == 0 ? ptInput : ptOutput,
                                        text ? param[5].toInt() : 0});
        }
        break;
    }
    case CatalogEngine::PostgreSql: {
        // The left join returns a row even for a function without parameters, so a single query
        // shows both that it exists and what it takes. The schema part of the name is not used in
        // the search.
        const FetchedResult params =
            run(QStringLiteral("select r.specific_name, p.parameter_name, p.data_type, p.parameter_mode, "
                               "p.character_maximum_length from information_schema.routines r "
                               "left join information_schema.parameters p on p.specific_schema = r.specific_schema "
                               "and p.specific_name = r.specific_name "
                               "where r.routine_name = ? order by r.specific_name, p.ordinal_position"),
                {SchemaAndName(name).second}, true);
        if (params.Rows.empty())
            break;
        found = true;
        procedure.Selectable = true;
        // An overloaded function: the first of its forms.
        const QString first = params.Rows.front().value(0).toString();
        // Rows are sorted by specific name, so the first row decides which overload is described
        // and rows of the others are passed over. A null data type marks the joined row of a
        // function without parameters, which must not become a parameter.
        for (const QVector<QVariant> &param : params.Rows)
            if (param[0].toString() == first && !param[2].isNull())
                procedure.Params.push_back({param[1].toString(), FieldTypeOfTypeName(param[2].toString()),
                                            PostgreSqlDirection(param[3].toString()), param[4].toInt()});
        break;
    }
    case CatalogEngine::SqlServer: {
        // Asked separately, because a procedure without parameters has no rows in sys.parameters
        // and would look unknown.
        const FetchedResult exists =
            run(QStringLiteral("select count(*) from sys.all_objects where object_id = object_id(?)"), {name}, true);
        if (exists.Rows.empty() || exists.Rows.front().value(0).toInt() == 0)
            break;
        found = true;
        const FetchedResult params =
            run(QStringLiteral("select name, type_name(user_type_id), is_output, max_length from sys.parameters "
                               "where object_id = object_id(?) order by parameter_id"),
                {name}, true);
        // The catalog stores names with a leading "@", which mid(1) cuts off: "@Id" becomes "Id",
        // fit for a ":Id" marker. Output parameters are marked ptInputOutput, so ProcedureCallText
        // gives them a place in the call as well.
        for (const QVector<QVariant> &param : params.Rows)
            procedure.Params.push_back({param[0].toString().mid(1), FieldTypeOfTypeName(param[1].toString()),
                                        param[2].toBool() ? ptInputOutput : ptInput, param[3].toInt()});
        break;
    }
    }
    if (!found)
        throw EDatabaseError(QStringLiteral("Хранимая процедура \"%1\" не найдена").arg(name));
    return procedure;
}

// For a procedure P with inputs A and B, leaving out the dialect's quotes, SQL Server gets "{call
// P(:A, :B)}", an executable Firebird procedure "execute procedure P :A, :B", and the rest "select
// * from P(:A, :B)".
QString ProcedureCallText(CatalogEngine engine, const SqlDialect &dialect, const QString &name,
                          const CatalogProcedure &procedure)
{
    QStringList inputs;
    // Parameters that are only outputs get no marker; where a select is used, they come back as
    // columns of the result. The markers follow the catalog order, since the engines match
    // arguments by position. An unnamed PostgreSQL input has an empty name and so raises here.
    for (const CatalogParam &param : procedure.Params)
        if (param.Direction == ptInput || param.Direction == ptInputOutput) {
            // The marker must hold the whole name: any other character would stay in the text.
            if (!IsMarkerName(param.Name))
                throw EDatabaseError(
                    QStringLiteral("Параметр \"%1\" процедуры \"%2\" нельзя передать: недопустимое имя").arg(param.Name, name));
            inputs.append(QLatin1Char(':') + param.Name);
        }
    // Firebird keeps unquoted names in capitals, as the catalog lookups do.
    const QString quoted = QuotedTableName(dialect, engine == CatalogEngine::Firebird ? FirebirdName(name) : name);
    const QString list = inputs.join(QStringLiteral(", "));
    // This is the ODBC escape form of a call, and it keeps its parentheses even when the list is
    // empty.
    if (engine == CatalogEngine::SqlServer)
        return QStringLiteral("{call %1(%2)}").arg(quoted, list);
    if (engine == CatalogEngine::Firebird && !procedure.Selectable)
        return QStringLiteral("execute procedure ") + quoted + (list.isEmpty() ? QString() : QLatin1Char(' ') + list);
    // With no inputs, Firebird gets the bare name, "select * from P", while PostgreSQL needs the
    // empty parentheses of a function call, "select * from P()".
    return QStringLiteral("select * from %1%2").arg(quoted, list.isEmpty() && engine == CatalogEngine::Firebird
                                                                ? QString()
                                                                : QLatin1Char('(') + list + QLatin1Char(')'));
}

// The list is not cleared first, so entries already in it stay ahead of the new ones. Outputs are
// copied too, unlike in the call text.
void CopyCatalogParams(const CatalogProcedure &procedure, TParams &list)
{
    for (const CatalogParam &described : procedure.Params) {
        TParam &param = list.AddParam(described.Name);
        param.SetDataType(described.DataType);
        param.SetParamType(described.Direction);
        param.SetSize(described.Size);
    }
}

// Goes by name and changes only parameters that the statement already has, so the call text must
// be set before. Outputs without a marker are not found and are skipped, and no parameter is
// added.
void DescribeStatementParams(const CatalogProcedure &procedure, TParams &statementParams)
{
    for (const CatalogParam &described : procedure.Params)
        if (TParam *param = statementParams.FindParam(described.Name)) {
            param->SetDataType(described.DataType);
            param->SetParamType(described.Direction);
            param->SetSize(described.Size);
        }
}
