#pragma once

#include "library/data/backends/ado/LinkedADOCustomDataset.h"

// An ADO table definition: the table's name, read-only and table-direct flags. Its live
// tables order their rows by index field names and follow a master dataset.
class TLinkedADOTable : public TLinkedADOCustomDataset
{
public:
    static const TLinkedItemClass &Class();

    TLinkedADOTable(TLinkedDatabase &database, TLinkedDatabaseFolder *folder);

    QString TableName;
    bool ReadOnly = false;
    // Kept without effect: the live table always opens through a select.
    bool TableDirect = false;

    // The sorted table names of the ADO connection, system tables left out.
    void FillTableNames(QStringList &list);

    void FillProperties(TProperties &properties) override;
    void PropertyChanged(TProperty &property) override;
    void SaveToPropertyStream(TPropertyStream &ps) override;
    void LoadFromPropertyStream(TPropertyStream &ps) override;
    void ReadOldFormat(TStream &stream) override;
    void SetupDataset(TDataSet &dataSet) override;
    // The live table's index names from the connection's catalog; none when it cannot be read.
    void GetIndexNames(TDataSet &dataSet, QStringList &list) override;
    void SetIndexFieldNames(TDataSet &dataSet, const QString &names) override;
    void LinkMaster(TDataSet &dataSet, QObject *masterSource, const QString &masterFields,
                    const QString &indexFieldNames) override;
};
