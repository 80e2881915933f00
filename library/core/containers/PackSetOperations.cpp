/*
 * Merges one pack into another by key, with one template serving both key types through a function
 * that reads a node's key. Where Dest gains entries, Source is first copied to a list, which is
 * then replayed through Dest's own lookup, add and remove. Subtraction needs no list, as it walks
 * Dest itself.
 */
#include "library/core/containers/PackSetOperations.h"

#include "library/core/containers/TypedPacks.h"

#include <vector>

namespace {

template <typename Key>
struct Entry
{
    Key key;
    void *data;
};

// The source's entries taken beforehand, so that Source may be Dest.
template <typename Key>
std::vector<Entry<Key>> EntriesOf(const TCustomPack &source, Key (*keyOf)(const TPackNode *))
{
    std::vector<Entry<Key>> entries;
    entries.reserve(static_cast<std::size_t>(source.Count()));
    for (const TPackNode *node = source.FirstNode(); node; node = source.Successor(node))
        entries.push_back({keyOf(node), node->Data});
    return entries;
}

template <typename Key>
void Combine(TCustomPack &dest, const TCustomPack &source, int mode,
             Key (*keyOf)(const TPackNode *))
{
    if (mode & pcUnion) {
        for (const Entry<Key> &entry : EntriesOf(source, keyOf))
            dest.AddKey(&entry.key, entry.data, false);
    } else if (mode & pcSymmetricDifference) {
        // Presence is tested against Dest as it changes: Dest {1,2} with Source {2,3} gives {1,3},
        // and a key held twice by Source but not by Dest is added, then removed again.
        for (const Entry<Key> &entry : EntriesOf(source, keyOf)) {
            if (dest.ContainsKey(&entry.key))
                dest.RemoveKey(&entry.key, false);
            else
                dest.AddKey(&entry.key, entry.data, true);
        }
    } else if (mode & pcSubtract) {
        // Downwards, so that a deletion shifts only entries already visited.
        for (int i = dest.Count() - 1; i >= 0; --i) {
            if (source.ContainsKey(dest.NodeAt(i)->Key()))
                dest.Delete(i);
        }
    } else if (&dest != &source) {
        // If Dest were also Source, this would lose the entries before they are read, hence the
        // test above.
        dest.Clear();
        for (const Entry<Key> &entry : EntriesOf(source, keyOf))
            dest.AddKey(&entry.key, entry.data, true);
    }
}

} // namespace

void CombineObjectPacks(TObjectPack *Dest, const TObjectPack *Source, int Mode)
{
    Combine(*Dest, *Source, Mode, &TObjectPack::NodeObject);
}

void CombineIntegerPacks(TIntegerPack *Dest, const TIntegerPack *Source, int Mode)
{
    Combine(*Dest, *Source, Mode, &TIntegerPack::NodeKey);
}
