#pragma once

#include "library/data/items/LinkedDatabaseItem.h"
#include "platform/base/Types.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>

class IDatasetBrowserItems;
class TDataSet;
class TLinkedDataset;

// States of a definition's last CreateDataset.
enum TLinkedDatasetState : std::uint8_t { ldtOk = 0, ldtDatabaseError = 2, ldtDatasetError = 3 };

// Watches the live datasets of one definition: a freed one leaves the definition's list.
class TDatasetOwner : public QObject
{
    Q_OBJECT
public:
    explicit TDatasetOwner(TLinkedDataset &definition);
    void Watch(TDataSet *dataSet);

private:
    TLinkedDataset &definition;
};

// A stored dataset definition: which platform dataset to make, its SQL text, filter and
// index settings, the browser window's size and style, and its browser items.
class TLinkedDataset : public TLinkedDatabaseItem
{
public:
    // Makes the platform dataset of a back-end on owner (nil allowed).
    using TDatasetClass = std::function<TDataSet *(TLinkedDataset &definition, QObject *owner)>;

    static const TLinkedItemClass &Class();

    TLinkedDataset(TLinkedDatabase &database, TLinkedDatabaseFolder *folder,
                   const TLinkedItemClass &itemClass = Class());
    ~TLinkedDataset() override;

    std::uint8_t State() const { return state; }
    const QString &ErrorText() const { return errorText; }
    IDatasetBrowserItems &BrowserItems() const { return *browserItems; }
    bool DetailOnly = false;
    const QString &SQL() const { return sql; }
    virtual void SetSQL(const QString &value) { sql = value; }
    QString Filter;
    bool Filtered = false;
    bool FilterCaseInsensitive = false;
    bool FilterNoPartialCompare = false;
    TDatasetClass DatasetClass;
    QString IndexName;
    bool RememberSize = false;
    TPoint BrowserSize;
    bool RememberStyle = false;
    std::uint8_t BrowserStyle = 0;

    int GetDatasetCount() const { return int(datasets.size()); }
    TDataSet *GetDataset(int index) const;
    void ReopenDatasets();
    // An open live dataset, or nil with State 2 or 3 (and ErrorText). Raises only without a
    // DatasetClass. Lookups may nest this three levels deep.
    TDataSet *CreateDataset(QObject *owner, bool initBrowser);
    // A live dataset set up as CreateDataset sets it up, with its fields made from the column
    // descriptions but never opened, so no row is read. Nil when the database does not
    // connect; raises when the columns cannot be described.
    std::unique_ptr<TDataSet> DescribeDataset();
    // The sorted field names of a temporary live dataset; false when none could be made.
    bool GetFieldNames(QStringList &list);
    QString GetStateText() const;
    void TestConnection();

    void FillProperties(TProperties &properties) override;
    void PropertyChanged(TProperty &property) override;
    void SaveToPropertyStream(TPropertyStream &ps) override;
    void LoadFromPropertyStream(TPropertyStream &ps) override;
    void ReadOldFormat(TStream &stream) override;

    virtual void SetupDataset(TDataSet &dataSet);
    // Index and master-detail support of the back-ends; nothing in the base, where linking a
    // master raises.
    virtual void GetIndexNames(TDataSet &dataSet, QStringList &list);
    virtual void SetIndexFieldNames(TDataSet &dataSet, const QString &names);
    virtual void GetIndexName(TDataSet &dataSet, QString &name);
    virtual void PrepareDataset(TDataSet &dataSet);
    virtual void LinkMaster(TDataSet &dataSet, QObject *masterSource, const QString &masterFields,
                            const QString &indexFieldNames);
    virtual TDataSet *CreateDatasetInstance(QObject *owner);
    void DatasetAfterPost(TDataSet &dataSet);

private:
    friend class TDatasetOwner;
    void Forget(TDataSet *dataSet);
    TDataSet *OpenNewDataset(QObject *owner, bool initBrowser);
    std::unique_ptr<TDatasetOwner> datasetOwner;
    std::unique_ptr<IDatasetBrowserItems> browserItems;
    QList<TDataSet *> datasets;
    std::uint8_t state = ldtOk;
    QString errorText;
    QString sql;
    std::uint8_t depth = 0;
};
