#pragma once

#include "library/data/backends/ado/LinkedADOCustomDataset.h"

#include <memory>

class TLinkedParams;
class TParams;

// An ADO stored-procedure definition: the procedure's name and its typed, directed
// parameters, read from the connection's catalog when the name changes while the connection
// is open; the stored values are bound by name when a live procedure opens.
class TLinkedADOStoredProc : public TLinkedADOCustomDataset
{
public:
    static const TLinkedItemClass &Class();

    TLinkedADOStoredProc(TLinkedDatabase &database, TLinkedDatabaseFolder *folder);
    ~TLinkedADOStoredProc() override;

    const QString &ProcedureName() const { return procedureName; }
    // Drops a group suffix (";1"); a name equal to the current one but for case changes
    // nothing. Otherwise the parameter list is read afresh; failures leave it empty.
    void SetProcedureName(const QString &name);
    TLinkedParams &Params() const { return *params; }

    // The sorted procedure names of the ADO connection.
    void FillProcedureNames(QStringList &list);

    void FillProperties(TProperties &properties) override;
    void PropertyChanged(TProperty &property) override;
    void SaveToPropertyStream(TPropertyStream &ps) override;
    void LoadFromPropertyStream(TPropertyStream &ps) override;
    void ReadOldFormat(TStream &stream) override;
    void SetupDataset(TDataSet &dataSet) override;

private:
    std::unique_ptr<TParams> DescribedParams() const;

    QString procedureName;
    std::unique_ptr<TLinkedParams> params;
};
