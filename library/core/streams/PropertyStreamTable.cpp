/*
 * Keeps the elements of a section as records in one byte buffer, with a sorted map leading from
 * each name to the offset of its record. When writing, AddElement appends to both and Encode turns
 * them into the stored bytes. When reading, Decode rebuilds both from a stream and then runs
 * CheckRecords over the result. The payload functions at the end take a record as Find or At gives
 * it and rely on those checks, since their fixed fields are read without testing the bounds again.
 */
#include "library/core/streams/PropertyStreamTable.h"

#include "library/core/streams/PackedInteger.h"
#include "library/core/streams/PropertyStream.h"
#include "library/core/texts/CommaText.h"
#include "platform/base/AnsiCodec.h"
#include "platform/com/streams/Stream.h"

#include <cstring>
#include <vector>

namespace {

[[noreturn]] void RaiseCorrupt()
{
    throw EPropertyStream(QStringLiteral("Неизвестный формат данных в потоке"));
}

} // namespace

// CheckRecords compares this with the bytes left, so the 0 of a kind without a fixed size lets it
// pass that test. A point with an id takes 4 bytes for the id and 8 per coordinate: pkIdPointXYZ
// is 4 + 3 * 8 = 28.
std::int64_t FixedRecordSize(std::uint8_t kind)
{
    switch (kind) {
    case pkBoolean:
        return 1;
    case pkSection:
    case pkInteger:
        return 4;
    case pkBuffer:
    case pkFloat:
    case pkFloatDef:
    case pkInt64:
    case pkPoint:
        return 8;
    case pkGUID:
    case pkPointXY:
        return 16;
    case pkIdPointXY:
        return 20;
    case pkPointXYZ:
        return 24;
    case pkIdPointXYZ:
        return 28;
    case pkPointXYZM:
        return 32;
    case pkIdPointXYZM:
        return 36;
    default:
        return 0;
    }
}

namespace {

// Reads count bytes at the stream's position when they lie before limit.
QByteArray ReadBytes(TStream &stream, std::int64_t limit, std::int64_t count)
{
    // Comparing with the room left, not adding count to the position, keeps a huge count from
    // overflowing. The test stands before the allocation, so a corrupt length reserves no memory.
    if (count < 0 || count > limit - stream.Position())
        RaiseCorrupt();
    QByteArray bytes(count, Qt::Uninitialized);
    // The limit may lie beyond the real end of the stream, so a short read is corrupt data too.
    if (stream.Read(bytes.data(), count) != count)
        RaiseCorrupt();
    return bytes;
}

std::uint32_t ReadPacked(TStream &stream, std::int64_t limit)
{
    std::uint32_t value = 0;
    if (!ReadPackedInteger(stream, limit, value))
        RaiseCorrupt();
    return value;
}

// Moves pos past the number, so that repeated calls read consecutive fields.
std::uint32_t ReadPacked(const char *&pos, const char *end)
{
    std::uint32_t value = 0;
    if (!ReadPackedInteger(pos, end, value))
        RaiseCorrupt();
    return value;
}

QStringList NamesOfText(const QByteArray &text)
{
    // Encode writes two quotes for an empty table. Taking them out here gives no names whatever
    // the comma text parser makes of a quoted empty item.
    if (text == "\"\"")
        return {};
    return CommaTextToList(AnsiToString(text));
}

// The width must hold the largest offset: 255 takes 1 byte, 256 takes 2, 65536 takes 4.
int OffsetWidth(std::int64_t largest)
{
    return largest < 256 ? 1 : largest < 65536 ? 2 : 4;
}

// Starts at the highest byte, which is stored last: the bytes 34 12 give 0x12, then 0x1234. The
// result is never negative, so Decode tests only the upper bound.
std::int64_t OffsetAt(const char *bytes, int width)
{
    std::uint32_t offset = 0;
    for (int i = width - 1; i >= 0; --i)
        offset = offset << 8 | static_cast<std::uint8_t>(bytes[i]);
    return offset;
}

} // namespace

TPropertyStreamTable::TPropertyStreamTable(bool writing) : writing(writing) {}

TPropertyStreamTable::~TPropertyStreamTable() = default;

bool TPropertyStreamTable::AddElement(const QString &name, std::uint8_t kind,
                                      QByteArrayView payload)
{
    if (name.isEmpty())
        return false;
    const std::int64_t offset = data.size();
    data.append(static_cast<char>(kind));
    data.append(payload);
    try {
        // Equal names go in behind those already there, which keeps them in the order of adding.
        // If the insertion fails, the record is cut off again, so that no bytes remain without a
        // name.
        names.emplace(name, offset);
    } catch (...) {
        data.truncate(offset);
        throw;
    }
    // The new name may sort before the remembered entry and so shift its index.
    lastAt.reset();
    ++count;
    return true;
}

bool TPropertyStreamTable::Contains(const QString &name) const
{
    return names.find(name) != names.end();
}

std::optional<TPropertyStreamTable::Record> TPropertyStreamTable::RecordAt(
    Names::const_iterator entry) const
{
    if (entry == names.end())
        return std::nullopt;
    // The offset points at the kind byte, hence the + 1 for the payload. Records carry no length,
    // so End is the end of all records, and a reader must take the length from the kind or the
    // payload.
    const std::int64_t offset = entry->second;
    Record record;
    record.Kind = static_cast<std::uint8_t>(data.at(qsizetype(offset)));
    record.Payload = data.constData() + offset + 1;
    record.End = data.constData() + data.size();
    return record;
}

std::optional<TPropertyStreamTable::Record> TPropertyStreamTable::Find(const QString &name) const
{
    // The first of equal names is the one added earliest; find might give any of them.
    const auto first = names.lower_bound(name);
    return first != names.end() && first->first == name ? RecordAt(first) : std::nullopt;
}

std::optional<TPropertyStreamTable::Record> TPropertyStreamTable::At(int index,
                                                                    QString &name) const
{
    if (index < 0 || index >= int(names.size())) {
        name.clear();
        return std::nullopt;
    }
    auto entry = names.begin();
    // The map can only be walked step by step. After index 4, index 7 takes three steps from the
    // remembered entry, while index 2 starts again from the beginning.
    if (lastAt && lastAt->first <= index) {
        entry = lastAt->second;
        std::advance(entry, index - lastAt->first);
    } else {
        std::advance(entry, index);
    }
    lastAt.emplace(index, entry);
    name = entry->first;
    return RecordAt(entry);
}

QByteArray TPropertyStreamTable::Encode()
{
    QByteArray bytes;
    AppendPackedInteger(bytes, count);
    QStringList list;
    list.reserve(qsizetype(names.size()));
    std::int64_t largest = 0;
    for (const auto &[name, offset] : names) {
        list.append(name);
        largest = std::max(largest, offset);
    }
    // Names and offsets are both written in map order, so the i-th offset belongs to the i-th
    // name. With offsets 0 and 300 the width is 2 and the offset bytes are 00 00 2C 01.
    const QByteArray text = list.isEmpty() ? QByteArray("\"\"") : StringToAnsi(ListToCommaText(list));
    AppendPackedInteger(bytes, text.size());
    bytes.append(text);
    const int width = OffsetWidth(largest);
    bytes.append(static_cast<char>(width));
    for (const auto &entry : names)
        for (int i = 0; i < width; ++i)
            bytes.append(static_cast<char>((entry.second >> (8 * i)) & 255));
    AppendPackedInteger(bytes, data.size());
    bytes.append(data);
    return bytes;
}

std::unique_ptr<TPropertyStreamTable> TPropertyStreamTable::Decode(TStream &stream,
                                                                  std::int64_t limit,
                                                                  std::int64_t areaStart,
                                                                  std::int64_t areaEnd)
{
    auto table = std::make_unique<TPropertyStreamTable>(false);
    const std::uint32_t count = ReadPacked(stream, limit);
    const std::uint32_t textLength = ReadPacked(stream, limit);
    // The short form of an empty table: nothing follows the zero length, so a count other than 0
    // contradicts it.
    if (textLength == 0) {
        if (count != 0)
            RaiseCorrupt();
        return table;
    }
    const QStringList names = NamesOfText(ReadBytes(stream, limit, textLength));
    if (count != std::uint32_t(names.size()))
        RaiseCorrupt();
    const int width = static_cast<std::uint8_t>(ReadBytes(stream, limit, 1)[0]);
    if (width != 1 && width != 2 && width != 4)
        RaiseCorrupt();
    const QByteArray offsets = ReadBytes(stream, limit, std::int64_t(count) * width);
    table->data = ReadBytes(stream, limit, ReadPacked(stream, limit));
    for (qsizetype i = 0; i < names.size(); ++i) {
        const std::int64_t offset = OffsetAt(offsets.constData() + i * width, width);
        // At least the kind byte must lie in the records, so with no record bytes even offset 0 is
        // refused.
        if (offset >= table->data.size())
            RaiseCorrupt();
        // The hint makes names that arrive in ascending order cheap to append; others still land
        // in their sorted place.
        table->names.emplace_hint(table->names.end(), names[i], offset);
    }
    table->count = int(count);
    table->CheckRecords(areaStart, areaEnd);
    return table;
}

void TPropertyStreamTable::CheckRecords(std::int64_t areaStart, std::int64_t areaEnd) const
{
    // Subtracting avoids overflow, and a position beyond areaEnd leaves negative room, which no
    // size fits.
    const auto inArea = [&](std::int64_t position, std::int64_t size) {
        return position >= areaStart && size >= 0 && size <= areaEnd - position;
    };
    for (auto entry = names.begin(); entry != names.end(); ++entry) {
        const Record record = *RecordAt(entry);
        const std::int64_t room = record.End - record.Payload;
        const char *pos = record.Payload;
        switch (record.Kind) {
        case pkString:
        case pkWideString: {
            // The length counts characters, so a wide text of 10 needs 20 bytes.
            const std::int64_t units = ReadPacked(pos, record.End);
            if (units * (record.Kind == pkWideString ? 2 : 1) > record.End - pos)
                RaiseCorrupt();
            break;
        }
        case pkGraphic: {
            if (room < 4)
                RaiseCorrupt();
            // Steps over the position and the four packed numbers only to prove that they are
            // complete, since PayloadContainer reads the same fields next.
            pos += 4;
            for (int i = 0; i < 4; ++i)
                ReadPacked(pos, record.End);
            const TContainerPayload image = PayloadContainer(record);
            if (!inArea(image.Position, image.Size))
                RaiseCorrupt();
            break;
        }
        default:
            if (FixedRecordSize(record.Kind) > room)
                RaiseCorrupt();
            // A section must have at least 4 bytes in the area at its position.
            if (record.Kind == pkSection && !inArea(PayloadInteger(pos), 4))
                RaiseCorrupt();
            if (record.Kind == pkBuffer &&
                !inArea(PayloadInteger(pos), PayloadInteger(pos + 4)))
                RaiseCorrupt();
            break;
        }
    }
}

QByteArray IntegerPayload(std::int32_t value)
{
    return QByteArray(reinterpret_cast<const char *>(&value), sizeof value);
}

// Copies the bytes because a payload may start at any address; the caller ensures that 4 bytes are
// there.
std::int32_t PayloadInteger(const char *bytes)
{
    std::int32_t value = 0;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

// The units are characters, not bytes: PayloadText multiplies them by unitSize to get the byte
// length back.
QByteArray TextPayload(const QByteArray &text, std::int64_t units)
{
    QByteArray payload;
    AppendPackedInteger(payload, units);
    payload.append(text);
    return payload;
}

QByteArray PayloadText(const TPropertyStreamTable::Record &record, int unitSize)
{
    const char *pos = record.Payload;
    const std::int64_t units = ReadPacked(pos, record.End);
    return QByteArray(pos, units * unitSize);
}

TContainerPayload PayloadContainer(const TPropertyStreamTable::Record &record)
{
    TContainerPayload container;
    container.Position = PayloadInteger(record.Payload);
    if (record.Kind == pkBuffer) {
        container.Size = PayloadInteger(record.Payload + 4);
        return container;
    }
    // An image has four packed numbers after its position; the first is skipped and the others are
    // size, width and height. A buffer leaves width and height at 0.
    const char *pos = record.Payload + 4;
    ReadPacked(pos, record.End);
    container.Size = ReadPacked(pos, record.End);
    container.Width = ReadPacked(pos, record.End);
    container.Height = ReadPacked(pos, record.End);
    return container;
}
