#pragma once

#include "platform/com/Guid.h"

#include <functional>
#include <memory>

class TComAutoObject;
class TDataSet;
class TDatabaseInterfaceHolder;
class TLinkedDatabase;
class TPropertyStream;
class TStream;

// The browser items of a dataset definition, as the record browsers provide them: the layer
// keeps one per definition and calls it through this interface. Until the browsers register
// their factory, definitions keep a stand-in that writes back the section it read unchanged
// and refuses the old binary form.
class IDatasetBrowserItems
{
public:
    virtual ~IDatasetBrowserItems() = default;
    // Whether there is anything to store: items or calculated fields.
    virtual bool HasContent() const = 0;
    virtual int Count() const = 0;
    virtual void SaveToPropertyStream(TPropertyStream &ps) = 0;
    virtual void LoadFromPropertyStream(TPropertyStream &ps, const TGUID &interfaceId, int databaseId) = 0;
    virtual void LoadFromStream(TStream &stream, const TGUID &interfaceId, int databaseId) = 0;
    virtual void MakeDefault(TDataSet *dataSet) = 0;
    virtual void CreateDatasetFields(TDataSet &dataSet, TLinkedDatabase &database,
                                     TDatabaseInterfaceHolder *holder) = 0;
    virtual void ApplyFieldSettings(TDataSet &dataSet) = 0;
    virtual void Assign(const IDatasetBrowserItems &source) = 0;
    // The automation twin of the list. Lists without automation raise.
    virtual std::shared_ptr<TComAutoObject> AutomationObject();
    // Copies the items and calculated fields of the list behind a browser-items twin; nil
    // empties both. Another kind of twin raises, as do lists without automation.
    virtual void AssignFromAutomation(TComAutoObject *items);
};

using TDatasetBrowserItemsFactory = std::function<std::unique_ptr<IDatasetBrowserItems>()>;

// The browsers' factory; an empty one puts the stand-in back.
void RegisterDatasetBrowserItemsFactory(TDatasetBrowserItemsFactory factory);
bool DatasetBrowserItemsRegistered();
std::unique_ptr<IDatasetBrowserItems> NewDatasetBrowserItems();
