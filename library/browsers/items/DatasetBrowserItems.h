#pragma once

#include "library/browsers/items/BrowserItems.h"
#include "library/data/items/BrowserItemsPort.h"

// The browser items that a dataset definition of the database layer keeps and stores; they add
// their lookup and calculated fields to the definition's live datasets and give their settings
// to the fields.
class TDatasetBrowserItems : public IDatasetBrowserItems
{
public:
    TBrowserItems &Items() { return items; }

    bool HasContent() const override { return items.HasContent(); }
    int Count() const override { return items.GetCount(); }
    void SaveToPropertyStream(TPropertyStream &ps) override { items.SaveToPropertyStream(ps); }
    void LoadFromPropertyStream(TPropertyStream &ps, const TGUID &interfaceId,
                                int databaseId) override;
    void LoadFromStream(TStream &stream, const TGUID &interfaceId, int databaseId) override;
    void MakeDefault(TDataSet *dataSet) override { items.MakeDefault(dataSet); }
    void CreateDatasetFields(TDataSet &dataSet, TLinkedDatabase &, TDatabaseInterfaceHolder *holder) override
    {
        items.CreateDatasetFields(&dataSet, holder);
    }
    void ApplyFieldSettings(TDataSet &dataSet) override { items.ApplyFieldSettings(&dataSet); }
    // Copies the items and calculated fields of another list of this kind.
    void Assign(const IDatasetBrowserItems &source) override;
    std::shared_ptr<TComAutoObject> AutomationObject() override { return items.GetTwin(); }
    // Takes a browser-items twin whose list still exists; nil empties the list.
    void AssignFromAutomation(TComAutoObject *source) override;

private:
    TBrowserItems items;
};

// The start-up of the browser items: dataset definitions keep a TDatasetBrowserItems from then
// on; the shut-down puts the layer's stand-in back.
void RegisterDatasetBrowserItems();
void UnregisterDatasetBrowserItems();
