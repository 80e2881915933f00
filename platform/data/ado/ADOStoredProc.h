#pragma once

#include "platform/data/ado/ADOQuery.h"
#include "platform/data/catalog/DatabaseCatalog.h"

#include <optional>

// A stored procedure on a target connection, run in the engine's call form (see
// ProcedureCallText): a PostgreSQL function, an ODBC call. Preparing it reads the
// procedure's parameters from the connection's catalog; Params then holds its inputs by name.
// Opening it gives the rows the procedure returns.
class TADOStoredProc : public TADOQuery
{
    Q_OBJECT
public:
    explicit TADOStoredProc(QObject *owner = nullptr);

    const QString &ProcedureName() const { return procedureName; }
    // Closes the procedure and forgets its description.
    void SetProcedureName(const QString &name);

    // Reads the description and writes the call; raises EDatabaseError for an unknown
    // procedure.
    void Prepare();
    // Prepares, then appends every parameter of the procedure to list, inputs first.
    void CopyParams(TParams &list);
    // Runs the procedure without reading rows.
    void ExecProc();

protected:
    std::unique_ptr<TRecordCursor> OpenCursor() override;

private:
    QString procedureName;
    std::optional<CatalogProcedure> described;
};
