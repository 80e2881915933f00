/*
 * Maps integer ids to weakly held objects, with one mutex around each operation. Insertion also
 * clears out entries whose objects have died, at a threshold that moves with the table's size.
 */
#include "platform/com/HandleTable.h"

#include <algorithm>
#include <utility>

THandleTable &THandleTable::Instance()
{
    static THandleTable table;
    return table;
}

std::int32_t THandleTable::Insert(std::weak_ptr<void> Object, std::type_index Type, std::shared_ptr<void> Kept)
{
    std::lock_guard lock(mutex);
    if (entries.size() >= sweepAt) {
        ForgetStale();
        // With 50 entries left the next sweep waits for 100; with 20 left it waits for 64, so
        // sweeps stay rare as the table grows.
        sweepAt = std::max<std::size_t>(64, entries.size() * 2);
    }
    // Ids stay positive; after the last one the count starts again above the live ones.
    if (lastId == INT32_MAX)
        lastId = entries.empty() ? 0 : entries.rbegin()->first;
    const std::int32_t id = ++lastId;
    entries.emplace(id, TEntry{std::move(Object), Type, std::move(Kept)});
    return id;
}

std::shared_ptr<void> THandleTable::Lookup(std::int32_t Id, std::type_index Type)
{
    std::lock_guard lock(mutex);
    const auto found = entries.find(Id);
    // A lookup under the wrong type leaves a once entry in place.
    if (found == entries.end() || found->second.Type != Type)
        return nullptr;
    // This strong reference must exist before the erase below drops Kept, or a once object would
    // die here.
    std::shared_ptr<void> object = found->second.Object.lock();
    if (!object || found->second.Kept)
        entries.erase(found);
    return object;
}

void THandleTable::Remove(std::int32_t Id)
{
    std::lock_guard lock(mutex);
    entries.erase(Id);
}

void THandleTable::ForgetStale()
{
    std::erase_if(entries, [](const auto &entry) { return entry.second.Object.expired(); });
}
