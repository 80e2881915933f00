#pragma once

#include "library/data/items/LinkedDataset.h"

class TDatabase;

// The settings every BDE definition shares. The live datasets bind to the BDE database's own
// database. CachedUpdates and AutoRefresh are kept without effect: posts go straight through
// and nothing applies cached updates.
class TLinkedBDEDataset : public TLinkedDataset
{
public:
    static const TLinkedItemClass &Class();

    TLinkedBDEDataset(TLinkedDatabase &database, TLinkedDatabaseFolder *folder, const TLinkedItemClass &itemClass);

    bool AutoRefresh = false;
    bool CachedUpdates = false;

    void FillProperties(TProperties &properties) override;
    void PropertyChanged(TProperty &property) override;
    void SaveToPropertyStream(TPropertyStream &ps) override;
    void LoadFromPropertyStream(TPropertyStream &ps) override;
    void ReadOldFormat(TStream &stream) override;
    void SetupDataset(TDataSet &dataSet) override;

protected:
    // The BDE database's own database; nil for a database of another class.
    TDatabase *BdeDatabase() const;
};
