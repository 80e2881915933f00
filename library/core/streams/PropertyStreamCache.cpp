/*
 * Looks up directory elements by name through hash buckets, and by index through one merged list
 * built on demand. Adding and finding pick the bucket with the same hash and binary-search it with
 * the same comparison, so both must change together. The merged list holds pointers into the
 * buckets, so whatever alters a bucket has to drop it.
 */
#include "library/core/streams/PropertyStreamCache.h"

#include "library/core/texts/StringHash.h"

#include <algorithm>

namespace {

char16_t AsciiLower(char16_t unit)
{
    return unit >= u'A' && unit <= u'Z' ? char16_t(unit + (u'a' - u'A')) : unit;
}

// The sign of QString::compare without regard to case. Letters of ASCII are compared here, as
// Qt folds them; from the first other character on Qt compares the rest (its case folding
// maps some of them to ASCII letters, such as the Kelvin sign to "k").
int CompareNames(QStringView a, QStringView b)
{
    // A difference in the common part decides; otherwise the shorter name sorts first, so "Ab"
    // comes before "abc".
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i) {
        const char16_t x = a[i].unicode();
        const char16_t y = b[i].unicode();
        if (x >= 0x80 || y >= 0x80)
            return a.mid(i).compare(b.mid(i), Qt::CaseInsensitive);
        // Folding to lower case puts "_" (95) before every letter, since "A" counts as 97 and not
        // 65.
        if (const int diff = AsciiLower(x) - AsciiLower(y))
            return diff;
    }
    return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

bool NameLess(const QString &a, const QString &b)
{
    return CompareNames(a, b) < 0;
}

} // namespace

void TPropertyStreamCache::Add(const QString &name, std::uint8_t kind, std::int64_t position)
{
    std::vector<Entry> &bucket = buckets[HashString(name, BucketCount)];
    const auto place = std::lower_bound(
        bucket.begin(), bucket.end(), name,
        [](const Entry &entry, const QString &key) { return NameLess(entry.Name, key); });
    if (place != bucket.end() && CompareNames(place->Name, name) == 0)
        return;
    // Inserting at the lower bound keeps the bucket sorted for the next binary search.
    bucket.insert(place, Entry{name, kind, position});
    // The insertion may move entries in memory, which would leave the merged list with dangling
    // pointers.
    sorted.reset();
}

const TPropertyStreamCache::Entry *TPropertyStreamCache::Find(const QString &name) const
{
    const std::vector<Entry> &bucket = buckets[HashString(name, BucketCount)];
    const auto place = std::lower_bound(
        bucket.begin(), bucket.end(), name,
        [](const Entry &entry, const QString &key) { return NameLess(entry.Name, key); });
    if (place != bucket.end() && CompareNames(place->Name, name) == 0)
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
        // Names equal but for case can meet here from different buckets; the stable sort leaves
        // them in bucket order.
        std::stable_sort(sorted->begin(), sorted->end(), [](const Entry *a, const Entry *b) {
            return NameLess(a->Name, b->Name);
        });
    }
    if (index < 0 || index >= int(sorted->size()))
        return nullptr;
    // The pointer holds only until the next insertion or clearing.
    return (*sorted)[std::size_t(index)];
}

void TPropertyStreamCache::Clear()
{
    for (std::vector<Entry> &bucket : buckets)
        bucket.clear();
    sorted.reset();
    MaxExtent = 0;
}

QString TPropertyStreamCache::NameAt(int index)
{
    const Entry *entry = ItemAt(index);
    return entry ? entry->Name : QString();
}
