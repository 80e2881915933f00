/*
 * Adapts a TBrowserItems list to the interface through which dataset definitions load, copy and
 * replace their browser items, and installs or withdraws the factory that creates such adapters.
 */
#include "library/browsers/items/DatasetBrowserItems.h"

#include "library/browsers/automation/CBrowserItems.h"
#include "library/browsers/automation/TwinTypes.h"
#include "library/data/documents/DataLayerErrors.h"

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
    // A source of any other class leaves this list as it was, without an error.
    if (const auto *other = dynamic_cast<const TDatasetBrowserItems *>(&source))
        items.Assign(other->items);
}

void TDatasetBrowserItems::AssignFromAutomation(TComAutoObject *source)
{
    // Null is handled before the cast, because a failed cast also gives null and would be reported
    // as a wrong type.
    if (!source) {
        items.Assign(TBrowserItems());
        return;
    }
    auto *twin = dynamic_cast<TCBrowserItems *>(source);
    if (!twin)
        throw EDataLayerError(QStringLiteral("Передан объект неверного типа"));
    // A twin can outlive its list; Items() is then null and must not be dereferenced below.
    if (!twin->Items())
        throw EDataLayerError(QStringLiteral("Список элементов браузера уничтожен"));
    items.Assign(*twin->Items());
}

void RegisterDatasetBrowserItems()
{
    RegisterDatasetBrowserItemsFactory([] { return std::make_unique<TDatasetBrowserItems>(); });
    RegisterBrowserTwinTypes();
}

void UnregisterDatasetBrowserItems()
{
    RegisterDatasetBrowserItemsFactory({});
}
