#pragma once

#include "library/browsers/items/BrowserItems.h"
#include "library/browsers/items/BrowserItemsOwner.h"
#include "library/data/databases/LinkedDatabase.h"
#include "library/data/documents/DatabaseInterface.h"
#include "library/data/items/LinkedDataset.h"
#include "library/data/registry/DatabaseInterfaceHolder.h"
#include "platform/data/dataset/FetchedResult.h"
#include "platform/data/dataset/DataSource.h"

#include <gtest/gtest.h>

// A dataset over rows given in full: its persistent fields are made from the columns, and
// edits stay in memory until it closes. ReadOnlyTable refuses every change.
class TableDataSet : public TDataSet
{
    Q_OBJECT
public:
    explicit TableDataSet(FetchedResult table, QObject *owner = nullptr);
    bool ReadOnlyTable = false;
    bool CanModify() const override { return !ReadOnlyTable && TDataSet::CanModify(); }

protected:
    std::unique_ptr<TRecordCursor> OpenCursor() override;
    bool DefinesFieldsFromCursor() const override { return false; }

private:
    FetchedResult table;
};

// A record browser as the item list sees it: the dataset it shows and the source definitions
// of the value lists, read through the holder.
class BrowserStub : public IBrowserItemsOwner
{
public:
    TDataSet *dataSet = nullptr;
    TDatabaseInterfaceHolder *holder = nullptr;
    bool readOnly = false;

    TDataSet *SourceDataSet() override { return dataSet; }
    void ReadSourceValues(const TGUID &interfaceId, std::int32_t databaseId, std::int32_t datasetId,
                          const QStringList &fields, std::vector<QStringList> &rows) override;
    bool BrowserReadOnly() const override { return readOnly; }
    void ItemsChanged() override {}
    void Rebuild() override {}
};

// A document with one database of two definitions: "roads" (ROAD_ID, ROAD_NAME, ROAD_CODE:
// 10 Садовое М-1, 20 Кольцевая NULL) and "main", whose records have NULLs, a memo, a picture,
// a Boolean and the key of a road:
//   ID  NAME      LENGTH  NOTE    PIC      ROAD  FLAG   KIND
//   1   Первая    1.5     memo    picture  10    true   "1"
//   2   NULL      NULL    NULL    NULL     20    false  "2"
//   3   Третья    3       NULL    NULL     30    NULL   NULL
class BrowserDataFixture : public ::testing::Test
{
protected:
    BrowserDataFixture();
    ~BrowserDataFixture() override;

    static FetchedResult RoadsTable();
    static FetchedResult MainTable();
    // The main table as a dataset with its persistent fields, not open.
    std::unique_ptr<TableDataSet> NewMainDataSet();
    // A lookup item on ROAD showing the roads' ROAD_NAME;ROAD_CODE.
    TBrowserItem &AddRoadLookup(TBrowserItems &list);
    // The datasets a dataset owns (lookup datasets).
    static int OwnedDataSets(const TDataSet &dataSet);
    // Another always-connected database of the document, and a table definition in one.
    TLinkedDatabase *AddDatabase(int id);
    static TLinkedDataset *AddTableDefinition(TLinkedDatabase &target, const QString &name,
                                              FetchedResult (*table)());

    class Holder : public TDatabaseInterfaceHolder
    {
    public:
        TDatabaseInterface *document = nullptr;
        void ListInterfaces(QList<TDatabaseInterface *> &list) override { list << document; }
    };

    Holder holder;
    TDatabaseInterface document;
    TLinkedDatabase *database = nullptr;
    TLinkedDataset *roads = nullptr;
    TLinkedDataset *mainDefinition = nullptr;
};
