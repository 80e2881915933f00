/*
 * Turns a procedure name into an ordinary parameterized query. Prepare reads the description from
 * the catalog, writes the call text and types the parameters; execution and reading are then left
 * to TQuery. The description is kept until the name changes.
 */
#include "platform/data/bde/BdeStoredProc.h"

#include "platform/data/bde/BdeDatabase.h"

TStoredProc::TStoredProc(QObject *owner) : TQuery(owner)
{
}

void TStoredProc::SetStoredProcName(const QString &name)
{
    Close();
    storedProcName = name;
    described.reset();
}

void TStoredProc::Prepare()
{
    // An early return leaves the text and the values already set in Params untouched.
    if (described)
        return;
    if (storedProcName.trimmed().isEmpty())
        throw EDatabaseError(QStringLiteral("Не задано имя хранимой процедуры (StoredProcName)"));
    TDatabase &database = CheckedDatabase();
    const TDatabaseCatalog catalog = database.Catalog();
    CatalogProcedure procedure = catalog.Procedure(storedProcName);
    // The text comes first, because the parameters to be described are those of its markers. The
    // description is stored last, so a failure before that makes the next Prepare start again.
    SetStatementText(ProcedureCallText(catalog.Engine(), database.Dialect(), storedProcName, procedure));
    DescribeStatementParams(procedure, Params());
    described = std::move(procedure);
}

void TStoredProc::CopyParams(TParams &list)
{
    Prepare();
    CopyCatalogParams(*described, list);
}

void TStoredProc::ExecProc()
{
    Prepare();
    ExecSQL();
}

std::unique_ptr<TRecordCursor> TStoredProc::OpenCursor()
{
    Prepare();
    return TQuery::OpenCursor();
}
