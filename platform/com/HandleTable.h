#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <typeindex>

// Objects handed to automation clients as 32-bit integers. An id names a weak reference and
// the object's type; ids are never reused, so an unknown or stale id, or an id asked for as
// another type, finds nothing and the caller answers its error result. An id added with
// AddOnce (a saved state, which nobody else holds) keeps its object until the first lookup,
// which forgets it.
class THandleTable
{
public:
    static THandleTable &Instance();

    template <typename T>
    std::int32_t Add(const std::shared_ptr<T> &Object)
    {
        return Insert(Object, typeid(T), nullptr);
    }
    template <typename T>
    std::int32_t AddOnce(const std::shared_ptr<T> &Object)
    {
        return Insert(Object, typeid(T), Object);
    }

    // The object of the id, or nullptr.
    template <typename T>
    std::shared_ptr<T> Find(std::int32_t Id)
    {
        return std::static_pointer_cast<T>(Lookup(Id, typeid(T)));
    }

    void Remove(std::int32_t Id);

private:
    struct TEntry
    {
        std::weak_ptr<void> Object;
        std::type_index Type;
        // Held only by once entries.
        std::shared_ptr<void> Kept;
    };

    std::int32_t Insert(std::weak_ptr<void> Object, std::type_index Type, std::shared_ptr<void> Kept);
    std::shared_ptr<void> Lookup(std::int32_t Id, std::type_index Type);
    void ForgetStale();

    std::mutex mutex;
    std::map<std::int32_t, TEntry> entries;
    std::int32_t lastId = 0;
    std::size_t sweepAt = 64;
};
