#pragma once

#include "library/data/backends/bde/LinkedBDEDataset.h"

#include <memory>

class TLinkedParams;
class TParams;

// A BDE stored-procedure definition: the procedure's name and its typed, directed
// parameters, read from the database's catalog when the name changes while the database is
// connected (loading a document never connects it; the stored list then stands alone).
class TLinkedBDEStoredProc : public TLinkedBDEDataset
{
public:
    static const TLinkedItemClass &Class();

    TLinkedBDEStoredProc(TLinkedDatabase &database, TLinkedDatabaseFolder *folder);
    ~TLinkedBDEStoredProc() override;

    const QString &ProcedureName() const { return procedureName; }
    // Drops a group suffix (";1"); a name equal to the current one but for case changes
    // nothing. Otherwise the parameter list is read afresh; failures leave it empty.
    void SetProcedureName(const QString &name);
    TLinkedParams &Params() const { return *params; }

    // The sorted procedure names of the BDE database, system procedures included.
    void FillProcedureNames(QStringList &list);

    void FillProperties(TProperties &properties) override;
    void PropertyChanged(TProperty &property) override;
    void SaveToPropertyStream(TPropertyStream &ps) override;
    void LoadFromPropertyStream(TPropertyStream &ps) override;
    void ReadOldFormat(TStream &stream) override;
    void SetupDataset(TDataSet &dataSet) override;
    void PrepareDataset(TDataSet &dataSet) override;

private:
    std::unique_ptr<TParams> DescribedParams() const;

    QString procedureName;
    std::unique_ptr<TLinkedParams> params;
};
