#pragma once

#include "platform/com/Guid.h"

#include <QStringList>
#include <cstdint>
#include <vector>

class TDataSet;

// What a record browser that owns an item list gives the list: the dataset it shows, the
// records of a source dataset definition for the value lists, and notice of changes.
class IBrowserItemsOwner
{
public:
    virtual ~IBrowserItemsOwner() = default;
    // The dataset of the browser's data source, or null.
    virtual TDataSet *SourceDataSet() = 0;
    // Appends, for every record of the dataset definition found by the three ids, the text
    // values of fields (one row per record). The ids are searched as the value lists need:
    // through the browser's interface holder, else in the database of the browser's own
    // definition. Every error of the source is swallowed: rows read so far stay.
    virtual void ReadSourceValues(const TGUID &interfaceId, std::int32_t databaseId,
                                  std::int32_t datasetId, const QStringList &fields,
                                  std::vector<QStringList> &rows) = 0;
    // A read-only browser makes every field it shows read-only.
    virtual bool BrowserReadOnly() const { return false; }
    // The items were changed in the items editor.
    virtual void ItemsChanged() = 0;
    // Items were added: the browser shows them.
    virtual void Rebuild() = 0;
};
