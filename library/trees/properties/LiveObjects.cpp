/*
 * Hands out increasing serials and maps them to registered objects, so a late reference is looked
 * up, not dereferenced.
 */
#include "library/trees/properties/LiveObjects.h"

#include <unordered_map>

namespace {

struct Registry
{
    TLiveSerial next = 0;
    std::unordered_map<TLiveSerial, TObject *> objects;
};

Registry &LiveRegistry()
{
    static Registry registry;
    return registry;
}

} // namespace

TLiveSerial RegisterLiveObject(TObject *Object)
{
    Registry &registry = LiveRegistry();
    // Incremented before use, so the first serial is 1; unregistering doesn't free a number for
    // reuse.
    const TLiveSerial serial = ++registry.next;
    registry.objects.emplace(serial, Object);
    return serial;
}

void UnregisterLiveObject(TLiveSerial Serial)
{
    LiveRegistry().objects.erase(Serial);
}

TObject *FindLiveObject(TLiveSerial Serial)
{
    const auto &objects = LiveRegistry().objects;
    const auto found = objects.find(Serial);
    return found == objects.end() ? nullptr : found->second;
}
