#include "library/core/streams/PropertyStreamCache.h"

#include "library/core/texts/StringHash.h"

#include <algorithm>

namespace {

bool NameLess(const QString &a, const QString &b)
{
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
}

} // namespace

void TPropertyStreamCache::Add(const QString &name, std::uint8_t kind, std::int64_t position)
{
    std::vector<Entry> &bucket = buckets[HashString(name, BucketCount)];
    const auto place = std::lower_bound(
        bucket.begin(), bucket.end(), name,
        [](const Entry &entry, const QString &key) { return NameLess(entry.Name, key); });
    if (place != bucket.end() && QString::compare(place->Name, name, Qt::CaseInsensitive) == 0)
        return;
    bucket.insert(place, Entry{name, kind, position});
    sorted.reset();
}

const TPropertyStreamCache::Entry *TPropertyStreamCache::Find(const QString &name) const
{
    const std::vector<Entry> &bucket = buckets[HashString(name, BucketCount)];
    const auto place = std::lower_bound(
        bucket.begin(), bucket.end(), name,
        [](const Entry &entry, const QString &key) { return NameLess(entry.Name, key); });
    if (place != bucket.end() && QString::compare(place->Name, name, Qt::CaseInsensitive) == 0)
        return &*place;
    return nullptr;
}

const TPropertyStreamCache::Entry *TPropertyStreamCache::ItemAt(int index)
{
    if (!sorted) {
        sorted.emplace();
        for (const std::vector<Entry> &bucket : buckets)
            for (const Entry &entry : bucket)
                sorted->push_back(&entry);
        std::stable_sort(sorted->begin(), sorted->end(), [](const Entry *a, const Entry *b) {
            return NameLess(a->Name, b->Name);
        });
    }
    if (index < 0 || index >= int(sorted->size()))
        return nullptr;
    return (*sorted)[std::size_t(index)];
}

QString TPropertyStreamCache::NameAt(int index)
{
    const Entry *entry = ItemAt(index);
    return entry ? entry->Name : QString();
}
