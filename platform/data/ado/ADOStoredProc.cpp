/*
 * Runs a stored procedure by describing it first: opening, executing and copying parameters each
 * pass through Prepare. The catalog's description is kept after the first success, until another
 * name is set.
 */
#include "platform/data/ado/ADOStoredProc.h"

#include "platform/data/ado/ADOConnection.h"

TADOStoredProc::TADOStoredProc(QObject *owner) : TADOQuery(owner)
{
}

void TADOStoredProc::SetProcedureName(const QString &name)
{
    Close();
    procedureName = name;
    described.reset();
}

void TADOStoredProc::Prepare()
{
    if (described)
        return;
    if (procedureName.trimmed().isEmpty())
        throw EDatabaseError(QStringLiteral("Не задано имя хранимой процедуры (ProcedureName)"));
    TADOConnection &connection = CheckedConnection();
    const TDatabaseCatalog catalog = connection.Catalog();
    CatalogProcedure procedure = catalog.Procedure(procedureName);
    SetStatementText(ProcedureCallText(catalog.Engine(), connection.Dialect(), procedureName, procedure));
    DescribeStatementParams(procedure, Params());
    // Stored last, so an error in an earlier step leaves described empty and the next call
    // prepares again; the move must also follow both uses of procedure.
    described = std::move(procedure);
}

void TADOStoredProc::CopyParams(TParams &list)
{
    Prepare();
    CopyCatalogParams(*described, list);
}

void TADOStoredProc::ExecProc()
{
    Prepare();
    ExecSQL();
}

std::unique_ptr<TRecordCursor> TADOStoredProc::OpenCursor()
{
    Prepare();
    return TADOQuery::OpenCursor();
}
