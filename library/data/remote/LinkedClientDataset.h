#pragma once

#include "library/data/items/LinkedDataset.h"

class TLinkedRemoteDatabase;

// A client dataset fed by a named provider of the remote database's application server.
class TLinkedClientDataset : public TLinkedDataset
{
public:
    static const TLinkedItemClass &Class();

    TLinkedClientDataset(TLinkedDatabase &database, TLinkedDatabaseFolder *folder);

    QString ProviderName;
    QString CommandText;

    TLinkedRemoteDatabase &RemoteDatabase() const;
    // The sorted provider names of the application server; raises when it cannot be reached,
    // leaving list as it was.
    void FillProviderNames(QStringList &list);
    void AddProviderName(QStringList &list, const QString &name);

    void FillProperties(TProperties &properties) override;
    void PropertyChanged(TProperty &property) override;
    void SaveToPropertyStream(TPropertyStream &ps) override;
    void LoadFromPropertyStream(TPropertyStream &ps) override;
    void ReadOldFormat(TStream &stream) override;
    void SetupDataset(TDataSet &dataSet) override;
    void GetIndexNames(TDataSet &dataSet, QStringList &list) override;
    void SetIndexFieldNames(TDataSet &dataSet, const QString &names) override;
    void LinkMaster(TDataSet &dataSet, QObject *masterSource, const QString &masterFields,
                    const QString &indexFieldNames) override;
};
