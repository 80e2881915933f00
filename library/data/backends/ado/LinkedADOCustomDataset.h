#pragma once

#include "library/data/items/LinkedDataset.h"

#include "platform/data/ado/ADOQuery.h"

class TADOConnection;
class TRDSConnection;

// The settings every ADO definition shares. The live datasets bind to the ADO database's
// connection, or to an RDS database's connection. A read-only LockType forbids edits and
// MaxRecords limits the rows; CacheSize, ClientCursor and the other locks are kept without
// effect: rows are read as they are needed and posts go straight through.
class TLinkedADOCustomDataset : public TLinkedDataset
{
public:
    static const TLinkedItemClass &Class();

    TLinkedADOCustomDataset(TLinkedDatabase &database, TLinkedDatabaseFolder *folder,
                            const TLinkedItemClass &itemClass);

    int CacheSize() const { return cacheSize; }
    // Values below 1 store 1.
    void SetCacheSize(int value) { cacheSize = value > 0 ? value : 1; }
    bool ClientCursor = false;
    TADOLockType LockType() const { return lockType; }
    // A stored value out of range is ltUnspecified.
    void SetLockType(int value);
    int MaxRecords = 0;

    void FillProperties(TProperties &properties) override;
    void PropertyChanged(TProperty &property) override;
    void SaveToPropertyStream(TPropertyStream &ps) override;
    void LoadFromPropertyStream(TPropertyStream &ps) override;
    void ReadOldFormat(TStream &stream) override;
    void PrepareDataset(TDataSet &dataSet) override;
    void SetupDataset(TDataSet &dataSet) override;

protected:
    // The ADO database's connection; nil for a database of another class (RDS).
    TADOConnection *AdoConnection() const;
    // The RDS database's connection; nil for a database of another class.
    TRDSConnection *RdsConnection() const;

private:
    int cacheSize = 1;
    TADOLockType lockType = ltUnspecified;
};
