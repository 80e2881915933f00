#pragma once

#include "platform/data/bde/BdeQuery.h"
#include "platform/data/catalog/DatabaseCatalog.h"

#include <optional>

// A stored procedure of a BDE database, run in the engine's call form (see
// ProcedureCallText): its description comes from the database's catalog, and Params holds
// its inputs by name once it is prepared. Opening it gives the rows a selectable procedure
// or function returns.
class TStoredProc : public TQuery
{
    Q_OBJECT
public:
    explicit TStoredProc(QObject *owner = nullptr);

    const QString &StoredProcName() const { return storedProcName; }
    // Closes the procedure and forgets its description.
    void SetStoredProcName(const QString &name);

    // Reads the description and writes the call; raises EDatabaseError for an unknown
    // procedure.
    void Prepare() override;
    // Prepares, then appends every parameter of the procedure to list, inputs first.
    void CopyParams(TParams &list);
    // Runs the procedure without reading rows.
    void ExecProc();

protected:
    std::unique_ptr<TRecordCursor> OpenCursor() override;

private:
    QString storedProcName;
    std::optional<CatalogProcedure> described;
};
