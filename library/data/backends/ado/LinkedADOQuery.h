#pragma once

#include "library/data/backends/ado/LinkedADOCustomDataset.h"

#include <memory>

class TLinkedParams;

// An ADO query definition: its SQL text and the parameters derived from it, whose stored
// types, directions and values are bound when a live query opens.
class TLinkedADOQuery : public TLinkedADOCustomDataset
{
public:
    static const TLinkedItemClass &Class();

    TLinkedADOQuery(TLinkedDatabase &database, TLinkedDatabaseFolder *folder);
    ~TLinkedADOQuery() override;

    TLinkedParams &Params() const { return *params; }
    // Replaces the parameter list by the one derived from text, then stores the text.
    void SetSQL(const QString &text) override;

    void PropertyChanged(TProperty &property) override;
    void FillProperties(TProperties &properties) override;
    void SaveToPropertyStream(TPropertyStream &ps) override;
    void LoadFromPropertyStream(TPropertyStream &ps) override;
    void ReadOldFormat(TStream &stream) override;
    void SetupDataset(TDataSet &dataSet) override;

private:
    std::unique_ptr<TLinkedParams> params;
};
