#pragma once

#include "platform/data/dataset/DataSet.h"
#include "platform/data/ado/ProviderMapping.h"
#include "platform/data/dialects/SqlDialect.h"

#include <QSqlDatabase>
#include <QStringList>
#include <vector>

// The engines whose catalogs are read.
enum class CatalogEngine { Sqlite, PostgreSql, SqlServer, Firebird };

CatalogEngine CatalogEngineOf(TargetKind kind);

// A parameter of a stored procedure as the catalog describes it.
struct CatalogParam
{
    QString Name;
    TFieldType DataType = ftUnknown;
    TParamType Direction = ptInput;
    int Size = 0;
};

// A stored procedure: whether it gives rows to select from (a Firebird selectable procedure,
// a PostgreSQL function), and its parameters, inputs first.
struct CatalogProcedure
{
    bool Selectable = false;
    std::vector<CatalogParam> Params;
};

// What a database's catalog holds: tables, keys, indexes with their columns, stored
// procedures with their typed, directed parameters. Qt's own metadata gives the tables and
// primary keys where it can; the rest is read by catalog queries with every name bound.
class TDatabaseCatalog
{
public:
    // run executes statements with "?" markers on the database; qt is the Qt connection
    // (invalid for Firebird).
    TDatabaseCatalog(CatalogEngine engine, SqlDialect::StatementRunner run, QSqlDatabase qt = {});

    CatalogEngine Engine() const { return engine; }
    // The user tables, sorted; with systemTables the system tables as well.
    QStringList TableNames(bool systemTables) const;
    // The stored procedures, sorted; with systemProcedures the engine's own as well.
    QStringList ProcedureNames(bool systemProcedures) const;
    // The columns of the table's primary key, in key order.
    QStringList PrimaryKey(const QString &table) const;
    // The names of the table's indexes, sorted.
    QStringList IndexNames(const QString &table) const;
    // The columns of one index of the table, in index order.
    QStringList IndexFields(const QString &table, const QString &index) const;
    // Raises EDatabaseError when there is no such procedure.
    CatalogProcedure Procedure(const QString &name) const;

private:
    QStringList Column(const QString &sql, const QVector<QVariant> &values) const;
    QStringList FirebirdTables(bool systemTables) const;

    CatalogEngine engine;
    SqlDialect::StatementRunner run;
    QSqlDatabase qt;
};

// The statement that runs a procedure in the engine's call form, each input a ":Name"
// parameter: a selectable Firebird procedure or a PostgreSQL function as
// "select * from P(:A, :B)", another Firebird procedure as "execute procedure P :A, :B", an
// ODBC call as "{call P(:A, :B)}". The name is quoted part by part.
QString ProcedureCallText(CatalogEngine engine, const SqlDialect &dialect, const QString &name,
                          const CatalogProcedure &procedure);

// The field type of a column or parameter type named by the catalog (PostgreSQL and SQL
// Server type names), ftUnknown for a name it does not know.
TFieldType FieldTypeOfTypeName(const QString &typeName);
// The field type of a Firebird type code with its scale and sub-type.
TFieldType FieldTypeOfFirebirdType(int typeCode, int scale, int subType);

// Appends the procedure's parameters to list: names, types, directions and sizes.
void CopyCatalogParams(const CatalogProcedure &procedure, TParams &list);
// Gives the statement's input parameters the types and directions the catalog describes.
void DescribeStatementParams(const CatalogProcedure &procedure, TParams &statementParams);
