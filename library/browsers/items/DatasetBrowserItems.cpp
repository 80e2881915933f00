#include "library/browsers/items/DatasetBrowserItems.h"

void TDatasetBrowserItems::LoadFromPropertyStream(TPropertyStream &ps, const TGUID &interfaceId,
                                                  int databaseId)
{
    items.LoadFromPropertyStream(ps, interfaceId, databaseId);
}

void TDatasetBrowserItems::LoadFromStream(TStream &stream, const TGUID &interfaceId,
                                          int databaseId)
{
    items.LoadFromStream(stream, interfaceId, databaseId);
}

void TDatasetBrowserItems::Assign(const IDatasetBrowserItems &source)
{
    if (const auto *other = dynamic_cast<const TDatasetBrowserItems *>(&source))
        items.Assign(other->items);
}

void RegisterDatasetBrowserItems()
{
    RegisterDatasetBrowserItemsFactory([] { return std::make_unique<TDatasetBrowserItems>(); });
}

void UnregisterDatasetBrowserItems()
{
    RegisterDatasetBrowserItemsFactory({});
}
