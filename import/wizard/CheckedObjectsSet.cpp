/*
 * Packs ids into a fixed bit array and reads them back under one shared range check.
 */
#include "import/wizard/CheckedObjectsSet.h"

namespace {

constexpr int setSize = 32;

bool Storable(int id)
{
    return id >= 0 && id < setSize * 8;
}

} // namespace

QByteArray EncodeCheckedObjects(const QList<int> &checkedIds)
{
    QByteArray set(setSize, '\0');
    for (int id : checkedIds)
        if (Storable(id))
            set[id / 8] = char(set[id / 8] | (1 << (id % 8)));
    return set;
}

bool CheckedObjectsContain(const QByteArray &set, int id)
{
    // The size test must come before the indexing, because a short set lacks that byte.
    return Storable(id) && id / 8 < set.size() && (set[id / 8] & (1 << (id % 8))) != 0;
}
