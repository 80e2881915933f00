#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>

class TStream;

// The element table of one open section of a binary property stream: the section's names,
// once each in ascending order, each pointing at its record (a kind byte and the value, or the
// position of a section, buffer or image in the section's data area).
//
// Stored as: packed count, packed byte length N of the names text, and when N > 0 the names
// text (the ANSI comma text of the names; two double quotes for no names), the offset width
// (1, 2 or 4), one little-endian offset per name, the packed size of the records and the
// records.
class TPropertyStreamTable
{
public:
    // A record as found: its kind and the bytes that follow the kind byte.
    struct Record
    {
        std::uint8_t Kind = 0;
        const char *Payload = nullptr;
        const char *End = nullptr;
    };

    explicit TPropertyStreamTable(bool writing);
    ~TPropertyStreamTable();
    TPropertyStreamTable(const TPropertyStreamTable &) = delete;
    TPropertyStreamTable &operator=(const TPropertyStreamTable &) = delete;

    bool Writing() const { return writing; }
    int Count() const { return count; }

    // Records kind and payload under name (duplicates kept); an empty name records nothing and
    // answers false.
    bool AddElement(const QString &name, std::uint8_t kind, QByteArrayView payload);
    bool Contains(const QString &name) const;
    // The record of name (with duplicates, the one the name search meets first).
    std::optional<Record> Find(const QString &name) const;
    // The index-th name in ascending order and its record; nothing out of range.
    std::optional<Record> At(int index, QString &name) const;

    // The stored form of the table.
    QByteArray Encode();
    // Reads a table from the stream's position, no further than limit. Every record must lie
    // in the records and every section, buffer and image it points at in [areaStart, areaEnd);
    // anything else raises EPropertyStream "Неизвестный формат данных в потоке".
    static std::unique_ptr<TPropertyStreamTable> Decode(TStream &stream, std::int64_t limit,
                                                        std::int64_t areaStart,
                                                        std::int64_t areaEnd);

private:
    // Name to the offset of its record in data, in ordinal order; names of several records in
    // the order they were added.
    using Names = std::multimap<QString, std::int64_t>;

    std::optional<Record> RecordAt(Names::const_iterator entry) const;
    void CheckRecords(std::int64_t areaStart, std::int64_t areaEnd) const;

    bool writing;
    int count = 0;
    QByteArray data;
    Names names;
    // The entry that At gave last, so that listing the names in order takes one step each.
    mutable std::optional<std::pair<int, Names::const_iterator>> lastAt;
};

// The payload length of a kind whose records have a fixed size (the value, or a section's
// position, or a buffer's position and size); 0 for the others.
std::int64_t FixedRecordSize(std::uint8_t kind);

// Record payloads, little-endian.
QByteArray IntegerPayload(std::int32_t value);
std::int32_t PayloadInteger(const char *bytes);
// The packed length and the bytes of a kind 7 (ANSI) or kind 22 (UTF-16LE) record.
QByteArray TextPayload(const QByteArray &text, std::int64_t units);
QByteArray PayloadText(const TPropertyStreamTable::Record &record, int unitSize);
// The position and size of a buffer (kind 4) or image (kind 8) record.
struct TContainerPayload
{
    std::int64_t Position = 0;
    std::int64_t Size = 0;
    std::uint32_t Width = 0;
    std::uint32_t Height = 0;
};
TContainerPayload PayloadContainer(const TPropertyStreamTable::Record &record);
