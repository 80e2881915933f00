#pragma once

#include "library/browsers/items/BrowserItem.h"
#include "library/browsers/items/CalcFields.h"
#include "platform/data/dataset/DataSetBase.h"

#include <QPointer>
#include <memory>
#include <vector>

class IBrowserItemsOwner;
class TCBrowserItems;
class TField;
class TLinkedDataset;

// The items of a record browser or of a dataset definition, in display order, with the
// definitions of its calculated fields.
class TBrowserItems : public TAutomationObjectHolder
{
public:
    explicit TBrowserItems(IBrowserItemsOwner *browser = nullptr);
    ~TBrowserItems() override;

    IBrowserItemsOwner *Browser() const { return browser; }
    // A browser's copy of its list (the list view's) answers to that browser.
    void SetBrowser(IBrowserItemsOwner *value) { browser = value; }
    TCalcFields &CalcFields() const { return *calcFields; }

    int GetCount() const { return int(items.size()); }
    // Raises ERangeError for an index outside the list.
    TBrowserItem &GetItem(int index) const;
    int IndexOf(const TBrowserItem &item) const;
    // Moves the item at index to newIndex (clamped to the list).
    void Move(int index, int newIndex);
    // Removes and frees the item at index.
    void Delete(int index);
    // Removes the items; the calculated fields stay.
    void Clear();
    TBrowserItem &Add();
    void AddCopies(const TBrowserItems &source);
    // Items and calculated fields become copies of the source's.
    void Assign(const TBrowserItems &source);
    // Whether there is anything to store: items or calculated fields.
    bool HasContent() const { return !items.empty() || calcFields->GetCount() > 0; }

    // The first item whose field name (caption) equals name without regard to letter case.
    TBrowserItem *FindByFieldName(const QString &name) const;
    TBrowserItem *FindByDisplayName(const QString &name) const;

    TBrowserItem &AddField(const TField &field);
    TBrowserItem &AddSeparator(const QString &caption);
    // Items for the fields of dataSet (the browser's dataset when null): the visible fields
    // under "Основные атрибуты", then the hidden ones, made visible, under "Дополнительные
    // атрибуты". With no dataset the list stays empty. Calculated fields stay.
    void MakeDefault(TDataSet *dataSet);
    // Adds items for data fields that have none and deletes field items whose field is gone.
    void SyncWithDataset(TDataSet *dataSet);
    // Lets the user add items for the browser's fields that have none.
    void AddFieldsDialog();
    bool Edit(const QString &caption, TDataSet *dataSet, TDatabaseInterfaceHolder *interfaces,
              TLinkedDataset *linkedDataset);

    // Adds to a dataset that is not open the lookup fields of the lookup items (only with a
    // holder to find their sources in) and the calculated fields, and makes this list the
    // dataset's calculation handler until the list dies. Silent: what cannot be made is left out.
    void CreateDatasetFields(TDataSet *dataSet, TDatabaseInterfaceHolder *holder);
    // Gives the fields of an open dataset the settings of the first item naming each.
    void ApplyFieldSettings(TDataSet *dataSet) const;
    // Computes the calculated fields of the record being calculated.
    void CalculateFields(TDataSet &dataSet) const;

    void SaveToPropertyStream(TPropertyStream &stream) const;
    void LoadFromPropertyStream(TPropertyStream &stream, const TGUID &interfaceId,
                                std::int32_t databaseId);
    // The old binary form, or a property stream found in its place.
    void LoadFromStream(TStream &stream, const TGUID &interfaceId, std::int32_t databaseId);

    std::shared_ptr<TCBrowserItems> GetAutomationObject();

protected:
    std::shared_ptr<TComAutoObject> CreateTwin() override;

private:
    // Reads a property stream that stands at the stream's position; false when there is none.
    bool ReadAsPropertyStream(TStream &stream, const TGUID &interfaceId, std::int32_t databaseId);
    void CreateLookupFields(TDataSet &dataSet, TDatabaseInterfaceHolder &holder);
    void CreateLookupFields(TDataSet &dataSet, TDatabaseInterfaceHolder &holder, const TBrowserItem &item);
    void CreateCalcFields(TDataSet &dataSet);
    struct CalculationHandler;
    void DropCalculationHandlers();
    void ApplyItemSettings(TDataSet &dataSet, TField &field, const TBrowserItem &item) const;

    IBrowserItemsOwner *browser;
    std::vector<std::unique_ptr<TBrowserItem>> items;
    std::unique_ptr<TCalcFields> calcFields;
    // The datasets this list computes the calculated fields of; they drop the handler when the
    // list dies.
    std::vector<QPointer<TDataSet>> calculatedDataSets;
};
