/*
 * The table of keys is a file-level pointer that lives as long as the scope object: the
 * constructor creates it, the destructor deletes it, and the static methods do nothing without it.
 */
#include "import/dictionaries/DictionaryKeyCache.h"

#include <QHash>

namespace {

QHash<QString, int> *keys = nullptr;

} // namespace

TDictionaryKeyCache::TDictionaryKeyCache()
{
    if (!keys)
        keys = new QHash<QString, int>;
}

TDictionaryKeyCache::~TDictionaryKeyCache()
{
    delete keys;
    keys = nullptr;
}

std::optional<int> TDictionaryKeyCache::Find(const QString &lookup)
{
    if (!keys)
        return std::nullopt;
    const auto found = keys->constFind(lookup);
    // Comparing with the end tells a missing name from a stored key of 0.
    if (found == keys->constEnd())
        return std::nullopt;
    return *found;
}

void TDictionaryKeyCache::Remember(const QString &lookup, int key)
{
    if (keys)
        keys->insert(lookup, key);
}
