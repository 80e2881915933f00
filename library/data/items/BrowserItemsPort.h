#pragma once

#include "platform/com/Guid.h"

#include <functional>
#include <memory>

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
};

using TDatasetBrowserItemsFactory = std::function<std::unique_ptr<IDatasetBrowserItems>()>;

// The browsers' factory; an empty one puts the stand-in back.
void RegisterDatasetBrowserItemsFactory(TDatasetBrowserItemsFactory factory);
bool DatasetBrowserItemsRegistered();
std::unique_ptr<IDatasetBrowserItems> NewDatasetBrowserItems();
