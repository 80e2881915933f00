#pragma once

#include "library/data/backends/bde/LinkedBDEDataset.h"

#include <memory>

class TLinkedParams;

// A BDE query definition: its SQL text, the parameters derived from it and RequestLive.
// Its live queries can be edited only with RequestLive, and only as a plain select of one
// table with its key.
class TLinkedBDEQuery : public TLinkedBDEDataset
{
public:
    static const TLinkedItemClass &Class();

    TLinkedBDEQuery(TLinkedDatabase &database, TLinkedDatabaseFolder *folder);
    ~TLinkedBDEQuery() override;

    bool RequestLive = false;
    TLinkedParams &Params() const { return *params; }
    // Replaces the parameter list by the one derived from text (each an input), then stores
    // the text. Values entered for the old list are lost.
    void SetSQL(const QString &text) override;

    void FillProperties(TProperties &properties) override;
    void PropertyChanged(TProperty &property) override;
    void SaveToPropertyStream(TPropertyStream &ps) override;
    void LoadFromPropertyStream(TPropertyStream &ps) override;
    void ReadOldFormat(TStream &stream) override;
    void SetupDataset(TDataSet &dataSet) override;
    void PrepareDataset(TDataSet &dataSet) override;

private:
    std::unique_ptr<TLinkedParams> params;
};
