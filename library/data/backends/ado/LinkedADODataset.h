#pragma once

#include "library/data/backends/ado/LinkedADOCustomDataset.h"

#include <memory>

class TLinkedParams;

// An ADO dataset definition: a command text with its type and timeout. Its parameter list is
// the empty one, read and written for the sake of older documents.
class TLinkedADODataset : public TLinkedADOCustomDataset
{
public:
    static const TLinkedItemClass &Class();

    TLinkedADODataset(TLinkedDatabase &database, TLinkedDatabaseFolder *folder);
    ~TLinkedADODataset() override;

    QString CommandText;
    int CommandTimeout = 0;
    // 0 unknown, 1 text, 2 table, 3 stored procedure, 4 file, 5 table direct; other values 0.
    int CommandType() const { return commandType; }
    void SetCommandType(int value);

    void FillProperties(TProperties &properties) override;
    void PropertyChanged(TProperty &property) override;
    void SaveToPropertyStream(TPropertyStream &ps) override;
    void LoadFromPropertyStream(TPropertyStream &ps) override;
    void ReadOldFormat(TStream &stream) override;
    void SetupDataset(TDataSet &dataSet) override;
    // The index names of a table command's table; none otherwise or when they cannot be read.
    void GetIndexNames(TDataSet &dataSet, QStringList &list) override;
    void SetIndexFieldNames(TDataSet &dataSet, const QString &names) override;

private:
    int commandType = 0;
    std::unique_ptr<TLinkedParams> params;
};
