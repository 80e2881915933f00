#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// The name index of one open directory of an old-form property stream. Names are spread over
// 64 buckets by HashString and kept sorted without regard to letter case within a bucket; a
// name that its bucket already holds is not added again, so the first element of a name wins.
// (Names whose case-blind equal falls into another bucket count as different names.)
class TPropertyStreamCache
{
public:
    struct Entry
    {
        QString Name;
        std::uint8_t Kind = 0;     // the kind byte as stored
        std::int64_t Position = 0; // where the element's payload starts
    };

    void Add(const QString &name, std::uint8_t kind, std::int64_t position);
    const Entry *Find(const QString &name) const;
    // The index-th entry in name order without regard to letter case; null out of range.
    const Entry *ItemAt(int index);
    QString NameAt(int index);
    // Empties the index for another directory; the buckets keep their memory.
    void Clear();

    // The end of the directory's content so far, relative to its first element.
    std::int64_t MaxExtent = 0;

private:
    static constexpr int BucketCount = 64;
    std::array<std::vector<Entry>, BucketCount> buckets;
    // All entries in name order, made on first use and dropped when an entry is added.
    std::optional<std::vector<const Entry *>> sorted;
};
