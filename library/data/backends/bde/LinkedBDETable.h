#pragma once

#include "library/data/backends/bde/LinkedBDEDataset.h"

// A BDE table definition: the table's name, exclusive and read-only flags. Its live tables
// order their rows by index field names or a named index, and follow a master dataset.
class TLinkedBDETable : public TLinkedBDEDataset
{
public:
    static const TLinkedItemClass &Class();

    TLinkedBDETable(TLinkedDatabase &database, TLinkedDatabaseFolder *folder);

    QString TableName;
    // Kept without effect: the engines here have no exclusive open of a table.
    bool Exclusive = false;
    bool ReadOnly = false;

    // The sorted table names of the BDE database, system tables included.
    void FillTableNames(QStringList &list);

    void FillProperties(TProperties &properties) override;
    void PropertyChanged(TProperty &property) override;
    void SaveToPropertyStream(TPropertyStream &ps) override;
    void LoadFromPropertyStream(TPropertyStream &ps) override;
    void ReadOldFormat(TStream &stream) override;
    void SetupDataset(TDataSet &dataSet) override;
    // The live table's index names from the database's catalog; none when it cannot be read.
    void GetIndexNames(TDataSet &dataSet, QStringList &list) override;
    // Index field names; a text that names one of the table's indexes sets the index instead.
    void SetIndexFieldNames(TDataSet &dataSet, const QString &names) override;
    void GetIndexName(TDataSet &dataSet, QString &name) override;
    void LinkMaster(TDataSet &dataSet, QObject *masterSource, const QString &masterFields,
                    const QString &indexFieldNames) override;
};
