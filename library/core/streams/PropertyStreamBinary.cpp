/*
 * Stores the property tree in one seekable stream: a signature, a packed version number, then the
 * root section. A section is a 32-bit length, an area of that length holding child sections,
 * buffers and images, and after it a table with the names and the other values. While writing,
 * tables stay in memory and CloseSection appends them, so sections have to be closed before the
 * data is complete. current holds the open level and stack its parents; the table tells whether a
 * level is written or read. Reset finishes writing and reads from the root, while Clear discards
 * the content and writes anew.
 */
#include "library/core/streams/PropertyStreamBinary.h"

#include "library/core/streams/OleStream.h"
#include "library/core/streams/PackedInteger.h"
#include "library/core/streams/PropertyHelpers.h"
#include "library/core/streams/PropertyStreamClasses.h"
#include "library/core/streams/PropertyStreamTable.h"
#include "platform/base/AnsiCodec.h"
#include "platform/com/streams/MemoryStream.h"
#include "platform/ui/graphics/Graphic.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Payloads carry no alignment promise, hence memcpy. The caller has to have checked the record's
// kind, because the copy takes sizeof(T) bytes without looking at the payload's length.
template <typename T> T Field(const TPropertyStreamTable::Record &record)
{
    T value;
    std::memcpy(&value, record.Payload, sizeof value);
    return value;
}

// A stored float rounded half to even, when it is a number within the 64-bit range.
std::optional<std::int64_t> Rounded(const TPropertyStreamTable::Record &record)
{
    const double value = Field<double>(record);
    // 2^63 is the first double beyond the 64-bit range.
    constexpr double Limit = 9223372036854775808.0;
    if (!std::isfinite(value))
        return std::nullopt;
    const double whole = std::nearbyint(value);
    // -2^63 fits a 64-bit integer but 2^63 does not, so the two comparisons differ.
    if (whole < -Limit || whole >= Limit)
        return std::nullopt;
    return std::int64_t(whole);
}

const char Signature[] = "PrpStrmCorvanith";
constexpr std::int64_t SignatureSize = 16;
constexpr std::int64_t Largest32 = std::numeric_limits<std::int32_t>::max();

[[noreturn]] void RaiseCorrupt()
{
    throw EPropertyStream(QStringLiteral("Неизвестный формат данных в потоке"));
}

[[noreturn]] void RaiseWrongMode()
{
    throw EPropertyStream(QStringLiteral("Недопустимый режим работы с PropertyStream"));
}

// A position or length for one of the format's 32-bit fields.
std::int32_t Field32(std::int64_t value)
{
    // Positions and lengths are kept as signed 32-bit numbers, so the check has to come before the
    // cast, which would otherwise change the value silently.
    if (value < 0 || value > Largest32)
        throw EPropertyStream(QStringLiteral("Размер потока свойств превышает 2 ГБ"));
    return std::int32_t(value);
}

// Leaves the stream positioned after the value, so a caller that goes on appending, as
// CloseSection does, must move back to the end.
void WriteInt32At(TStream &stream, std::int64_t position, std::int32_t value)
{
    stream.SetPosition(position);
    stream.WriteBuffer(&value, sizeof value);
}

// The bytes of a value, valid while the value lives.
template <typename T> QByteArrayView BytesOf(const T &value)
{
    return QByteArrayView(reinterpret_cast<const char *>(&value), sizeof value);
}

// The payload of a point: an optional leading Id, then the coordinates.
template <typename... Doubles> QByteArray PointPayload(const std::int32_t *id, Doubles... values)
{
    // An Id takes 4 bytes and a coordinate 8, so an Id with X and Y makes 20 bytes.
    QByteArray payload;
    if (id)
        payload.append(BytesOf(*id));
    (payload.append(BytesOf(double(values))), ...);
    return payload;
}

// Copies the payload's fields, in order, into the outputs.
struct PayloadReader
{
    const char *pos;

    template <typename T> void operator()(T &out)
    {
        std::memcpy(&out, pos, sizeof out);
        pos += sizeof out;
    }
};

const TPropertyStreamClass BinaryClass{
    QStringLiteral("TPropertyStreamBinary"), &TPropertyStreamBinary::CanRead,
    [](const IStream &stream, const QString &name) -> std::unique_ptr<TPropertyStream> {
        return std::make_unique<TPropertyStreamBinary>(stream, name);
    }};

} // namespace

TPropertyStreamBinary::TPropertyStreamBinary(const IStream &stream, const QString &name)
    : TPropertyStream(name), stream(stream)
{
    if (!stream)
        throw EPropertyStream(QStringLiteral("Поток не должен быть пустым"));
    // A stream with the signature at its current position is opened for reading; otherwise a new
    // form is written from that position. CanRead has put the position back, so the signature is
    // skipped relative to it.
    if (CanRead(stream, name)) {
        stream->Seek(SignatureSize, TSeekOrigin::soCurrent);
        std::uint32_t version = 0;
        if (!ReadPackedInteger(*stream, stream->Size(), version))
            RaiseCorrupt();
        rootStart = stream->Position();
        Reset();
        return;
    }
    if (stream->Write(Signature, SignatureSize) != SignatureSize)
        throw EPropertyStream(QStringLiteral("Ошибка записи в поток"));
    QByteArray version;
    AppendPackedInteger(version, 0);
    stream->WriteBuffer(version.constData(), version.size());
    // Starting from position 0, the root begins at 17: 16 bytes of signature and one byte for the
    // packed 0.
    rootStart = stream->Position();
    StartWriting();
}

TPropertyStreamBinary::~TPropertyStreamBinary()
{
    try {
        // After a successful Complete the writing tables are gone, so this writes nothing a second
        // time.
        CloseAllSections();
    } catch (...) {
        // Completing cannot be reported from here; writers call Complete first.
    }
}

const TPropertyStreamClass &TPropertyStreamBinary::Class()
{
    return BinaryClass;
}

bool TPropertyStreamBinary::CanRead(const IStream &stream, const QString &)
{
    if (!stream)
        return false;
    std::int64_t position = -1;
    bool known = false;
    try {
        position = stream->Position();
        char bytes[SignatureSize];
        known = stream->Read(bytes, SignatureSize) == SignatureSize &&
                std::memcmp(bytes, Signature, SignatureSize) == 0;
    } catch (const Exception &) {
        known = false;
    }
    // The position is put back for a match and a mismatch alike, since the constructor reads or
    // writes from it. It is still -1 when Position itself raised.
    if (position >= 0)
        stream->SetPosition(position);
    return known;
}

// Cuts off everything after the header and drops the open levels without storing their tables. The
// zero written at rootStart reserves the root's length, which CloseSection fills in later.
void TPropertyStreamBinary::StartWriting()
{
    stack.clear();
    stream->SetSize(rootStart);
    current = Level{std::make_unique<TPropertyStreamTable>(true), rootStart, 0};
    WriteInt32At(*stream, rootStart, 0);
}

void TPropertyStreamBinary::Clear()
{
    StartWriting();
}

void TPropertyStreamBinary::Reset()
{
    // Closing first stores the pending tables, so a stream that was just written can be read back
    // through the same object.
    CloseAllSections();
    stack.clear();
    current = Level{};
    EnterSection(rootStart, stream->Size());
}

void TPropertyStreamBinary::EnterSection(std::int64_t start, std::int64_t limit)
{
    std::int32_t length = -1;
    stream->SetPosition(start);
    // The tests run from left to right: the room for the length field is checked before reading
    // it, and the length before it is used. With start 100 and length 50 the area is 104 to 154
    // and the table begins at 154.
    if (start < 0 || limit - start < 4 || stream->Read(&length, 4) != 4 || length < 0 ||
        length > limit - start - 4)
        RaiseCorrupt();
    const std::int64_t areaEnd = start + 4 + length;
    stream->SetPosition(areaEnd);
    auto table = TPropertyStreamTable::Decode(*stream, limit, start + 4, areaEnd);
    current = Level{std::move(table), start, areaEnd};
}

std::int64_t TPropertyStreamBinary::AreaEnd()
{
    // The area of a section still being written grows with the stream, so its end is the stream's
    // present size.
    return current.table && current.table->Writing() ? stream->Size() : current.areaEnd;
}

TPropertyStreamTable &TPropertyStreamBinary::WritingTable()
{
    // Raises in a section opened for reading and also after the root was closed, until Clear
    // starts new content.
    if (!current.table || !current.table->Writing())
        RaiseWrongMode();
    return *current.table;
}

int TPropertyStreamBinary::GetCount()
{
    return current.table ? current.table->Count() : 0;
}

void TPropertyStreamBinary::BeginSection(const QString &name)
{
    TPropertyStreamTable &table = WritingTable();
    if (table.Contains(name))
        throw EPropertyStream(QStringLiteral("Элемент с указанным именем уже существует"));
    // The child is appended at the stream's end and so lies inside the parent's area. Its position
    // goes into the parent's table before the level changes; the length written last is a
    // placeholder until CloseSection.
    const std::int64_t start = stream->Size();
    table.AddElement(name, pkSection, IntegerPayload(Field32(start)));
    stack.push_back(std::move(current));
    current = Level{std::make_unique<TPropertyStreamTable>(true), start, 0};
    WriteInt32At(*stream, start, 0);
}

bool TPropertyStreamBinary::OpenSection(const QString &name)
{
    if (!current.table)
        return false;
    const auto record = current.table->Find(name);
    if (!record || record->Kind != pkSection)
        return false;
    // Taken before the move, because AreaEnd looks at current. Moving the level hands over the
    // pointer to its table and not the table itself, so the record's payload stays valid.
    const std::int64_t limit = AreaEnd();
    stack.push_back(std::move(current));
    try {
        EnterSection(PayloadInteger(record->Payload), limit);
    } catch (...) {
        current = std::move(stack.back());
        stack.pop_back();
        throw;
    }
    return true;
}

bool TPropertyStreamBinary::CloseSection()
{
    if (current.table && current.table->Writing()) {
        // The stream's end closes the area, with finished children and their tables inside it. A
        // section starting at 17 in a stream of 100 bytes gets length 100 - 17 - 4 = 79. Length
        // and table are prepared before the first write, so an error there changes no stored byte.
        const std::int64_t end = stream->Size();
        const std::int32_t length = Field32(end - current.sectionStart - 4);
        const QByteArray table = current.table->Encode();
        WriteInt32At(*stream, current.sectionStart, length);
        stream->SetPosition(end);
        stream->WriteBuffer(table.constData(), table.size());
    }
    // With the table gone a repeated close writes nothing. Closing the root answers false, which
    // ends CloseAllSections; afterwards values read as missing until Reset, and adding one raises
    // until Clear.
    current.table.reset();
    if (stack.empty()) {
        current.sectionStart = rootStart;
        return false;
    }
    current = std::move(stack.back());
    stack.pop_back();
    return true;
}

void TPropertyStreamBinary::AddValue(const QString &name, std::uint8_t kind,
                                     QByteArrayView payload)
{
    WritingTable().AddElement(name, kind, payload);
}

void TPropertyStreamBinary::AddContent(const QString &name, std::uint8_t kind,
                                       const QByteArray &extra, const QByteArray &content)
{
    TPropertyStreamTable &table = WritingTable();
    const std::int64_t position = stream->Size();
    // Checks the end of the content as well as its start, before the table takes the element.
    Field32(position + content.size());
    // An element the table does not take gets no bytes either, so the area holds no content
    // without a record.
    if (!table.AddElement(name, kind, IntegerPayload(Field32(position)).append(extra)))
        return;
    stream->SetPosition(position);
    stream->WriteBuffer(content.constData(), content.size());
}

std::optional<TPropertyStreamTable::Record> TPropertyStreamBinary::Find(const QString &name,
                                                                       std::uint8_t kind)
{
    if (!current.table)
        return std::nullopt;
    // pkAny accepts whatever kind is stored, for readers that convert between number kinds.
    const auto record = current.table->Find(name);
    if (!record || (kind != pkAny && record->Kind != kind))
        return std::nullopt;
    return record;
}

template <typename T>
std::optional<T> TPropertyStreamBinary::Fixed(const QString &name, std::uint8_t kind)
{
    const auto record = Find(name, kind);
    if (!record)
        return std::nullopt;
    return Field<T>(*record);
}

void TPropertyStreamBinary::WriteInteger(const QString &name, std::int32_t value,
                                         std::int32_t def)
{
    if (value != def)
        AddValue(name, pkInteger, BytesOf(value));
}

std::int32_t TPropertyStreamBinary::ReadInteger(const QString &name, std::int32_t def)
{
    const auto record = Find(name, pkAny);
    switch (record ? record->Kind : 0) {
    case pkInteger:
        return Field<std::int32_t>(*record);
    case pkInt64:
        // Keeps the low 32 bits: 4294967301 reads as 5. A float is rounded first and then cut the
        // same way.
        return std::int32_t(Field<std::int64_t>(*record));
    case pkFloat:
        return std::int32_t(Rounded(*record).value_or(def));
    default:
        return def;
    }
}

void TPropertyStreamBinary::WriteInt64(const QString &name, std::int64_t value, std::int64_t def)
{
    if (value != def)
        AddValue(name, pkInt64, BytesOf(value));
}

std::int64_t TPropertyStreamBinary::ReadInt64(const QString &name, std::int64_t def)
{
    const auto record = Find(name, pkAny);
    switch (record ? record->Kind : 0) {
    case pkInt64:
        return Field<std::int64_t>(*record);
    case pkInteger:
        // Widened without the sign: -1 written by WriteInteger reads here as 4294967295.
        return Field<std::uint32_t>(*record);
    case pkFloat:
        return Rounded(*record).value_or(def);
    default:
        return def;
    }
}

void TPropertyStreamBinary::WriteBoolean(const QString &name, bool value, bool def)
{
    if (value != def)
        AddValue(name, pkBoolean, QByteArray(1, value ? 1 : 0));
}

bool TPropertyStreamBinary::ReadBoolean(const QString &name, bool def)
{
    const auto byte = Fixed<std::uint8_t>(name, pkBoolean);
    return byte ? *byte != 0 : def;
}

void TPropertyStreamBinary::WriteString(const QString &name, const QString &value,
                                        const QString &def)
{
    if (value == def)
        return;
    const QByteArray bytes = StringToAnsi(value);
    AddValue(name, pkString, TextPayload(bytes, bytes.size()));
}

QString TPropertyStreamBinary::ReadString(const QString &name, const QString &def)
{
    const auto record = Find(name, pkString);
    if (!record)
        return def;
    return AnsiToString(PayloadText(*record, 1));
}

void TPropertyStreamBinary::WriteWideString(const QString &name, const QString &value,
                                            const QString &def)
{
    if (value == def)
        return;
    const QByteArray units(reinterpret_cast<const char *>(value.utf16()), value.size() * 2);
    // The count is in code units while the payload is in bytes: "abc" gives 6 bytes and the count
    // 3.
    AddValue(name, pkWideString, TextPayload(units, value.size()));
}

QString TPropertyStreamBinary::ReadWideString(const QString &name, const QString &def)
{
    const auto record = Find(name, pkWideString);
    if (!record)
        return def;
    const QByteArray units = PayloadText(*record, 2);
    QString text(units.size() / 2, QChar());
    // Units are copied unconverted, so the byte pairs that WritePropertyVariant packs into a text
    // come back unchanged.
    std::memcpy(text.data(), units.constData(), std::size_t(units.size()));
    return text;
}

void TPropertyStreamBinary::WriteFloat(const QString &name, double value)
{
    AddValue(name, pkFloat, BytesOf(value));
}

double TPropertyStreamBinary::ReadFloat(const QString &name, double def)
{
    const auto record = Find(name, pkAny);
    // pkFloatDef is not among the accepted kinds, so a value from WriteFloatDef has to be read
    // with ReadFloatDef.
    switch (record ? record->Kind : 0) {
    case pkFloat:
        return Field<double>(*record);
    case pkInteger:
        return Field<std::int32_t>(*record);
    case pkInt64:
        return double(Field<std::int64_t>(*record));
    default:
        return def;
    }
}

void TPropertyStreamBinary::WriteFloatDef(const QString &name, double value, double def)
{
    if (!SamePropertyFloat(value, def))
        AddValue(name, pkFloatDef, BytesOf(value));
}

double TPropertyStreamBinary::ReadFloatDef(const QString &name, double def)
{
    return Fixed<double>(name, pkFloatDef).value_or(def);
}

void TPropertyStreamBinary::WriteGraphic(const QString &name, const TGraphic *graphic)
{
    if (!graphic)
        return;
    // Saved to memory first because the record needs the size before the bytes are written.
    // AppendPackedInteger raises for a size from 268,435,456 bytes, and nothing has been stored by
    // then.
    TMemoryStream saved;
    graphic->SaveToStream(saved);
    QByteArray extra;
    AppendPackedInteger(extra, 0);
    AppendPackedInteger(extra, saved.Size());
    AppendPackedInteger(extra, graphic->Width());
    AppendPackedInteger(extra, graphic->Height());
    AddContent(name, pkGraphic, extra, saved.Bytes());
}

bool TPropertyStreamBinary::ReadGraphic(const QString &name, TGraphic *graphic)
{
    const auto record = Find(name, pkGraphic);
    if (!graphic || !record)
        return false;
    const TContainerPayload image = PayloadContainer(*record);
    // Copied out so that the loader sees a stream with this image alone and cannot read into the
    // bytes that follow.
    QByteArray bytes(image.Size, Qt::Uninitialized);
    stream->SetPosition(image.Position);
    stream->ReadBuffer(bytes.data(), bytes.size());
    TMemoryStream memory(bytes);
    graphic->LoadFromStream(memory);
    return true;
}

void TPropertyStreamBinary::WriteBuffer(const QString &name, const void *buffer,
                                        std::int32_t size)
{
    if (size < 1)
        return;
    // fromRawData wraps the caller's memory without a copy, which is enough because AddContent
    // writes it before returning.
    AddContent(name, pkBuffer, IntegerPayload(size),
               QByteArray::fromRawData(static_cast<const char *>(buffer), size));
}

bool TPropertyStreamBinary::ReadBuffer(const QString &name, void *buffer, std::int32_t size)
{
    const auto record = Find(name, pkBuffer);
    if (!record)
        return false;
    const TContainerPayload stored = PayloadContainer(*record);
    // A buffer of another size is refused before the output is touched. ReadRect and its like turn
    // that into zeros, while ReadPropertyPoint keeps the preset.
    if (stored.Size != size)
        return false;
    stream->SetPosition(stored.Position);
    stream->ReadBuffer(buffer, size);
    return true;
}

void TPropertyStreamBinary::WriteGUID(const QString &name, const TGUID &guid)
{
    if (guid.IsNull())
        return;
    QByteArray bytes;
    // Stored field by field, in the order in which ReadGUID takes them. A null GUID is left out,
    // and reads back as null with the answer false.
    bytes.append(BytesOf(guid.D1)).append(BytesOf(guid.D2)).append(BytesOf(guid.D3));
    bytes.append(BytesOf(guid.D4));
    AddValue(name, pkGUID, bytes);
}

bool TPropertyStreamBinary::ReadGUID(const QString &name, TGUID &guid)
{
    guid = TGUID{};
    const auto record = Find(name, pkGUID);
    if (!record)
        return false;
    PayloadReader read{record->Payload};
    read(guid.D1);
    read(guid.D2);
    read(guid.D3);
    read(guid.D4);
    return true;
}

namespace {

// Reads the outputs from the payload of the named record of kind, in order; false and the
// outputs untouched when there is none.
template <typename... Outputs>
bool ReadRecordFields(const TPropertyStreamTable *table, const QString &name, std::uint8_t kind,
                      Outputs &...outputs)
{
    // Outputs must come in the writer's order, because their types alone decide how many bytes are
    // taken: pkPointXY takes two doubles, pkPoint two 32-bit integers. Matching the kind first
    // ensures that payload and outputs agree in size.
    const auto record = table ? table->Find(name) : std::nullopt;
    if (!record || record->Kind != kind)
        return false;
    PayloadReader read{record->Payload};
    (read(outputs), ...);
    return true;
}

} // namespace

void TPropertyStreamBinary::WritePointXY(const QString &name, double x, double y)
{
    AddValue(name, pkPointXY, PointPayload(nullptr, x, y));
}

bool TPropertyStreamBinary::ReadPointXY(const QString &name, double &x, double &y)
{
    return ReadRecordFields(current.table.get(), name, pkPointXY, x, y);
}

void TPropertyStreamBinary::WritePointXYZ(const QString &name, double x, double y, double z)
{
    AddValue(name, pkPointXYZ, PointPayload(nullptr, x, y, z));
}

bool TPropertyStreamBinary::ReadPointXYZ(const QString &name, double &x, double &y, double &z)
{
    return ReadRecordFields(current.table.get(), name, pkPointXYZ, x, y, z);
}

void TPropertyStreamBinary::WritePointXYZM(const QString &name, double x, double y, double z,
                                           double m)
{
    AddValue(name, pkPointXYZM, PointPayload(nullptr, x, y, z, m));
}

bool TPropertyStreamBinary::ReadPointXYZM(const QString &name, double &x, double &y, double &z,
                                          double &m)
{
    return ReadRecordFields(current.table.get(), name, pkPointXYZM, x, y, z, m);
}

void TPropertyStreamBinary::WriteIdPointXY(const QString &name, std::int32_t id, double x,
                                           double y)
{
    AddValue(name, pkIdPointXY, PointPayload(&id, x, y));
}

bool TPropertyStreamBinary::ReadIdPointXY(const QString &name, std::int32_t &id, double &x,
                                          double &y)
{
    return ReadRecordFields(current.table.get(), name, pkIdPointXY, id, x, y);
}

void TPropertyStreamBinary::WriteIdPointXYZ(const QString &name, std::int32_t id, double x,
                                            double y, double z)
{
    AddValue(name, pkIdPointXYZ, PointPayload(&id, x, y, z));
}

bool TPropertyStreamBinary::ReadIdPointXYZ(const QString &name, std::int32_t &id, double &x,
                                           double &y, double &z)
{
    return ReadRecordFields(current.table.get(), name, pkIdPointXYZ, id, x, y, z);
}

void TPropertyStreamBinary::WriteIdPointXYZM(const QString &name, std::int32_t id, double x,
                                             double y, double z, double m)
{
    AddValue(name, pkIdPointXYZM, PointPayload(&id, x, y, z, m));
}

bool TPropertyStreamBinary::ReadIdPointXYZM(const QString &name, std::int32_t &id, double &x,
                                            double &y, double &z, double &m)
{
    return ReadRecordFields(current.table.get(), name, pkIdPointXYZM, id, x, y, z, m);
}

void TPropertyStreamBinary::WritePoint(const QString &name, std::int32_t x, std::int32_t y)
{
    const std::int32_t point[2] = {x, y};
    AddValue(name, pkPoint, BytesOf(point));
}

bool TPropertyStreamBinary::ReadPoint(const QString &name, std::int32_t &x, std::int32_t &y)
{
    return ReadRecordFields(current.table.get(), name, pkPoint, x, y);
}

bool TPropertyStreamBinary::GetElementInfo(int index, std::uint8_t &kind, QString &name)
{
    if (!current.table) {
        name.clear();
        return false;
    }
    const auto record = current.table->At(index, name);
    if (!record)
        return false;
    kind = record->Kind;
    return true;
}

std::int32_t TPropertyStreamBinary::GetValueSize(const QString &name)
{
    // A section still being written reports 0 for its values.
    if (!current.table || current.table->Writing())
        return 0;
    const auto record = current.table->Find(name);
    if (!record)
        return 0;
    switch (record->Kind) {
    case pkSection: {
        // Counts the section's elements by entering and leaving it; the child is opened for
        // reading, so CloseSection writes nothing.
        if (!OpenSection(name))
            return 0;
        const int count = GetCount();
        CloseSection();
        return count;
    }
    case pkBuffer:
    case pkGraphic:
        return std::int32_t(PayloadContainer(*record).Size);
    case pkString:
        return std::int32_t(PayloadText(*record, 1).size());
    case pkWideString:
        return std::int32_t(PayloadText(*record, 2).size() / 2);
    default:
        return std::int32_t(FixedRecordSize(record->Kind));
    }
}

bool TPropertyStreamBinary::ValueExists(const QString &name)
{
    // Sections count too, since the kind is not looked at.
    return current.table && current.table->Contains(name);
}
