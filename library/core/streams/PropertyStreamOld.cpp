/*
 * Reads and writes a binary tree of named elements: a 16-byte GUID, then a top directory holding
 * the section Root, in which callers work. current describes the open container and stack holds
 * those around it; BeginSection, OpenSection and WriteBuffer push, CloseSection pops. A
 * directory's cache maps names to payload positions, filled by ScanDirectory on opening or by
 * WriteHeader on writing. Readers call Locate, which leaves the stream at the payload; writers
 * append at the directory's known end. Section sizes start as 0 and are filled in by CloseSection,
 * so a section must be closed before it can be opened for reading.
 */
#include "library/core/streams/PropertyStreamOld.h"

#include "library/core/progress/Progress.h"
#include "library/core/streams/OleStream.h"
#include "library/core/streams/PropertyHelpers.h"
#include "library/core/streams/PropertyStreamClasses.h"
#include "library/core/system/DeveloperSession.h"
#include "platform/base/AnsiCodec.h"
#include "platform/com/streams/MemoryStream.h"
#include "platform/ui/graphics/Graphic.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

// New streams are written with this GUID; the others below are accepted only when reading.
constexpr TGUID HeaderGUID = GUIDLiteral("{7770C003-170B-11D7-A13A-0050BF5A903A}");
constexpr TGUID OtherHeaderGUIDs[] = {GUIDLiteral("{F12B4A7A-0935-4064-A9CE-271B4CCFB7BE}"),
                                      GUIDLiteral("{41807D81-108C-4B69-9AC8-34908F075086}")};
// Elements of the top directory start at 24: 16 bytes of GUID, then a 4-byte size at 16 and a
// 4-byte count at 20.
constexpr std::int64_t TopDirStart = 24;
// Root's payload follows its 6-byte header (kind, name length, four letters): 24 + 6 = 30.
constexpr std::int64_t RootPayload = 30;
// The limit of a container being written, whose end is not known yet.
constexpr std::int64_t Unbounded = std::numeric_limits<std::int64_t>::max();
constexpr int ProgressThreshold = 1000;
constexpr int ProgressSteps = 200;
// Kind byte 3, name length 4, then the name, as WriteHeader lays out an element.
const char RootHeader[] = {3, 4, 'R', 'o', 'o', 't'};
// The name length is stored in a single byte.
constexpr int MaxNameBytes = 255;
// The most payload bytes written together with an element's header: a short string's.
constexpr int MaxInlinePayload = 256;

[[noreturn]] void RaiseCorrupt()
{
    throw EPropertyStream(QStringLiteral("Неизвестный формат данных в потоке"));
}

[[noreturn]] void RaiseDuplicate(const QString &name)
{
    throw EPropertyStream(QStringLiteral("Записать в поток невозможно, т.к. элемент\rс именем "
                                         "\"%1\" уже записан ранее")
                              .arg(name));
}

[[noreturn]] void RaiseUnknownKind()
{
    throw EPropertyStream(QStringLiteral("Не реализовано для остальных типов"));
}

TGUID GuidFromBytes(const unsigned char *bytes)
{
    // The fields are copied one by one in the machine's byte order, 4 + 2 + 2 + 8 = 16 bytes.
    // GuidToBytes must keep the same offsets, or written GUIDs would not read back.
    TGUID guid;
    std::memcpy(&guid.D1, bytes, 4);
    std::memcpy(&guid.D2, bytes + 4, 2);
    std::memcpy(&guid.D3, bytes + 6, 2);
    std::memcpy(guid.D4.data(), bytes + 8, 8);
    return guid;
}

void GuidToBytes(const TGUID &guid, unsigned char *bytes)
{
    std::memcpy(bytes, &guid.D1, 4);
    std::memcpy(bytes + 4, &guid.D2, 2);
    std::memcpy(bytes + 6, &guid.D3, 2);
    std::memcpy(bytes + 8, guid.D4.data(), 8);
}

bool IsHeaderGUID(const TGUID &guid)
{
    if (guid == HeaderGUID)
        return true;
    for (const TGUID &other : OtherHeaderGUIDs)
        if (guid == other)
            return true;
    // Besides the listed GUIDs, a whole family is accepted: the first group must begin with 777
    // and its other five digits are free. Index 9 of the text is the dash after the brace and
    // eight digits, so everything from there on must match.
    const QString text = GUIDToString(guid);
    return text.startsWith(QStringLiteral("{777")) &&
           text.mid(9) == QStringLiteral("-170B-11D7-A13A-0050BF5A903A}");
}

// The payload length of a fixed-size kind, 0 for kinds that carry their own length.
std::int64_t FixedPayloadSize(std::uint8_t kind)
{
    // ScanDirectory steps over elements by these sizes, so each must equal what the matching Write
    // method puts out; a wrong one would misplace every element that follows. For example,
    // pkIdPointXY is a 4-byte id and two doubles, 4 + 16 = 20. Unknown kinds also give 0, so a
    // caller has to tell them apart with CarriesItsLength.
    switch (kind) {
    case pkInteger:
        return 4;
    case pkFloat:
    case pkFloatDef:
    case pkInt64:
    case pkPoint:
        return 8;
    case pkBoolean:
        return 1;
    case pkGUID:
    case pkPointXY:
        return 16;
    case pkPointXYZ:
        return 24;
    case pkPointXYZM:
        return 32;
    case pkIdPointXY:
        return 20;
    case pkIdPointXYZ:
        return 28;
    case pkIdPointXYZM:
        return 36;
    default:
        return 0;
    }
}

// The kinds whose payload begins with its own length.
bool CarriesItsLength(std::uint8_t kind)
{
    // pkString has a one-byte length and the others a four-byte one. The unit is bytes except for
    // pkWideString, which counts two-byte characters.
    return kind == pkString || kind == pkSection || kind == pkBuffer || kind == pkGraphic ||
           kind == pkLongString || kind == pkWideString;
}

void WriteInt32(TStream &stream, std::int32_t value)
{
    stream.WriteBuffer(&value, sizeof value);
}

void WriteInt32At(TStream &stream, std::int64_t position, std::int32_t value)
{
    stream.SetPosition(position);
    WriteInt32(stream, value);
}

// The size of what follows a size field, which must fit the field's 32 bits.
std::int32_t SizeAfter(std::int64_t sizeField, std::int64_t end)
{
    // The field's own 4 bytes are not counted. An empty directory with its size field at 30 ends
    // at 38 and gets size 4, which is just its count.
    const std::int64_t size = end - (sizeField + 4);
    if (size > std::numeric_limits<std::int32_t>::max())
        throw EPropertyStream(QStringLiteral("Размер раздела потока превышает 2 ГБ"));
    return std::int32_t(size);
}

// Ties the detection function to the constructor, so that code choosing among forms can test a
// stream and then open it.
const TPropertyStreamClass OldClass{
    QStringLiteral("TPropertyStreamOld"), &TPropertyStreamOld::CanRead,
    [](const IStream &stream, const QString &name) -> std::unique_ptr<TPropertyStream> {
        return std::make_unique<TPropertyStreamOld>(stream, name);
    }};

} // namespace

TPropertyStreamOld::TPropertyStreamOld(const IStream &stream, const QString &name)
    : TPropertyStream(name), stream(stream)
{
    if (!stream)
        Abort();
    // The size alone decides the direction: an empty stream is set up for writing, while any
    // content must be a valid stream of this form or Reset raises.
    if (stream->Size() == 0)
        StartWriting();
    else
        Reset();
}

TPropertyStreamOld::~TPropertyStreamOld()
{
    try {
        CloseAllSections();
    } catch (...) {
        // Completing cannot be reported from here; writers call Complete first.
    }
}

const TPropertyStreamClass &TPropertyStreamOld::Class()
{
    return OldClass;
}

bool TPropertyStreamOld::CanRead(const IStream &stream, const QString &)
{
    // Looks at the first 16 bytes of the stream wherever its position is, and puts the position
    // back afterwards. Only the GUID is tested here; the structure behind it is checked by Reset
    // and ScanDirectory. A failure of the stream counts as an unknown form.
    if (!stream)
        return false;
    std::int64_t position = -1;
    bool known = false;
    try {
        position = stream->Position();
        if (stream->Size() >= 16) {
            unsigned char bytes[16];
            stream->SetPosition(0);
            known = stream->Read(bytes, 16) == 16 && IsHeaderGUID(GuidFromBytes(bytes));
        }
    } catch (const Exception &) {
        known = false;
    }
    // position is still -1 when asking for it failed, and then there is nothing to restore.
    if (position >= 0)
        stream->SetPosition(position);
    return known;
}

void TPropertyStreamOld::StartWriting()
{
    stack.clear();
    unsigned char header[16];
    GuidToBytes(HeaderGUID, header);
    stream->SetPosition(0);
    stream->WriteBuffer(header, sizeof header);
    // Placeholders for the top directory's size and count. WriteHeader raises the count to 1 when
    // Root is added, and the last CloseSection fills in the size.
    WriteInt32(*stream, 0);
    WriteInt32(*stream, 0);
    current = Container{};
    current.dirStart = TopDirStart;
    current.limit = Unbounded;
    current.writing = true;
    current.cache = std::make_unique<TPropertyStreamCache>();
    // Pushes the top directory onto the stack, so callers start inside Root, whose elements begin
    // at 30 + 8 = 38.
    BeginSection(QStringLiteral("Root"));
}

void TPropertyStreamOld::Reset()
{
    CloseAllSections();
    stack.clear();
    const std::int64_t size = stream->Size();
    // The shortest valid stream is 38 bytes: it ends with the size and count of an empty Root.
    if (size < RootPayload + 8 || !CanRead(stream, GetName()))
        RaiseCorrupt();
    std::int32_t topSize = 0;
    std::int32_t topCount = 0;
    char rootHeader[sizeof RootHeader];
    stream->SetPosition(16);
    stream->ReadBuffer(&topSize, 4);
    stream->ReadBuffer(&topCount, 4);
    stream->ReadBuffer(rootHeader, sizeof rootHeader);
    // The top bit of a kind byte is ignored here, as it is wherever kinds are compared.
    rootHeader[0] = char(rootHeader[0] & 127);
    // topSize covers its 4-byte count and at least Root's 6-byte header with its 8 bytes of size
    // and count, hence 4 + 14. It is counted from offset 20, so the smallest value, 18, ends at
    // 38.
    if (topCount < 1 || topSize < 4 + 14 || 20 + std::int64_t(topSize) > size ||
        std::memcmp(rootHeader, RootHeader, sizeof RootHeader) != 0)
        RaiseCorrupt();
    // The top directory is not scanned. Its container is built by hand with Root as the only
    // indexed element, and OpenSection then reads Root like any other section.
    current = Container{};
    current.count = topCount;
    current.dirStart = TopDirStart;
    current.limit = 20 + std::int64_t(topSize);
    current.cache = std::make_unique<TPropertyStreamCache>();
    current.cache->Add(QStringLiteral("Root"), pkSection, RootPayload);
    current.cache->MaxExtent = current.limit - TopDirStart;
    if (!OpenSection(QStringLiteral("Root")))
        RaiseCorrupt();
}

void TPropertyStreamOld::Clear()
{
    // The open containers are dropped without filling in their sizes, since the data they describe
    // is about to be removed.
    stack.clear();
    stream->SetSize(0);
    StartWriting();
}

std::optional<std::uint8_t> TPropertyStreamOld::Locate(const QString &name)
{
    // Finds an element of the current directory and returns its kind without the top bit. The
    // stream is left at the payload, which the Read methods rely on, or at the end of the
    // directory when the name is absent. Inside a buffer being written there are no names, so the
    // call raises.
    if (!current.inDirectory)
        throw EPropertyStream(QStringLiteral("Операция доступна только в директории"));
    if (const TPropertyStreamCache::Entry *entry = current.cache->Find(name)) {
        stream->SetPosition(entry->Position);
        return std::uint8_t(entry->Kind & 127);
    }
    stream->SetPosition(current.dirStart + current.cache->MaxExtent);
    return std::nullopt;
}

bool TPropertyStreamOld::MayWrite(const QString &name)
{
    // A name can be written once per directory. A repeated write raises in a developer session;
    // otherwise it is skipped and the first value stays.
    if (!Locate(name))
        return true;
    if (IsDeveloperSession())
        RaiseDuplicate(name);
    return false;
}

void TPropertyStreamOld::WriteHeader(const QString &name, std::uint8_t kind, const void *payload,
                                     std::int64_t size)
{
    // Both checks and the name check come before any output, so a refused element leaves the
    // directory's count and content as they were.
    if (!current.inDirectory)
        throw EPropertyStream(QStringLiteral("Нельзя создать элемент не в директории"));
    if (!current.writing)
        throw EPropertyStream(QStringLiteral("Нельзя создать элемент в разделе, открытом для чтения"));
    // The name takes one byte for each UTF-16 code unit.
    if (name.size() > MaxNameBytes)
        throw EPropertyStream(QStringLiteral("Имя элемента \"%1\" длиннее 255 байт").arg(name));
    // New elements go to the directory's known end, not to the current position, which an earlier
    // read may have moved.
    const std::int64_t end = current.dirStart + current.cache->MaxExtent;
    // The count sits in the 4 bytes before the first element and is updated at once, unlike the
    // size, which waits for CloseSection.
    WriteInt32At(*stream, current.dirStart - 4, ++current.count);
    stream->SetPosition(end);
    // The header and a short payload go to the stream in one write.
    unsigned char element[2 + MaxNameBytes + MaxInlinePayload];
    element[0] = kind;
    element[1] = static_cast<unsigned char>(name.size());
    StringToAnsi(name, reinterpret_cast<char *>(element + 2));
    const std::int64_t headerSize = 2 + name.size();
    // Callers that write the payload themselves pass none, so size is 0 and only the header goes
    // out. They must call NoteExtent once their payload is complete, or the next element would
    // overwrite it.
    const bool together = size <= MaxInlinePayload;
    if (together && size > 0)
        std::memcpy(element + headerSize, payload, std::size_t(size));
    stream->WriteBuffer(element, headerSize + (together ? size : 0));
    // The indexed position is that of the payload, not of the header: Root at 24 with a 6-byte
    // header is indexed at 30.
    current.cache->Add(name, kind, end + headerSize);
    if (!together)
        stream->WriteBuffer(payload, size);
}

void TPropertyStreamOld::NoteExtent()
{
    // Taking the maximum keeps the extent from shrinking when the stream stands inside earlier
    // data, as after closing a section that was only read.
    current.cache->MaxExtent =
        std::max(current.cache->MaxExtent, stream->Position() - current.dirStart);
}

void TPropertyStreamOld::WriteElement(const QString &name, std::uint8_t kind, const void *payload,
                                      std::int64_t size)
{
    if (!MayWrite(name))
        return;
    WriteHeader(name, kind, payload, size);
    NoteExtent();
}

void TPropertyStreamOld::BeginSection(const QString &name)
{
    // A second section of a present name is still written, so that the caller's writes and
    // its CloseSection stay paired; its name is not indexed, so readers see the first one.
    if (Locate(name) && IsDeveloperSession())
        RaiseDuplicate(name);
    const std::int32_t emptyDirectory[2] = {0, 0}; // its size and count, filled in on closing
    WriteHeader(name, pkSection, emptyDirectory, sizeof emptyDirectory);
    Container section;
    // WriteHeader has just written the size and count, so the stream stands where the section's
    // first element will go.
    section.dirStart = stream->Position();
    section.limit = Unbounded;
    section.writing = true;
    section.cache = NewCache();
    stack.push_back(std::move(current));
    current = std::move(section);
}

bool TPropertyStreamOld::OpenSection(const QString &name)
{
    if (Locate(name) != pkSection)
        return false;
    const std::int64_t payload = stream->Position();
    // A directory being written has no real limit yet, so a finished section inside it is checked
    // against the size of the stream instead.
    const std::int64_t bound = current.writing ? stream->Size() : current.limit;
    if (payload + 8 > bound)
        RaiseCorrupt();
    std::int32_t size = 0;
    std::int32_t count = 0;
    stream->ReadBuffer(&size, 4);
    stream->ReadBuffer(&count, 4);
    // The size includes the 4 bytes of the count, so less than 4 is impossible. A section with
    // payload at 30 and size 4 ends at 30 + 4 + 4 = 38, where its elements would begin: it is
    // empty.
    if (size < 4 || count < 0 || payload + 4 + std::int64_t(size) > bound)
        RaiseCorrupt();
    // writing is not set here, so WriteHeader refuses new elements in a section opened this way.
    Container section;
    section.count = count;
    section.dirStart = payload + 8;
    section.limit = payload + 4 + std::int64_t(size);
    section.cache = NewCache();
    stack.push_back(std::move(current));
    current = std::move(section);
    // The container is already pushed when the scan starts, so a corrupt section has to be popped
    // again to leave the caller in the directory it was in.
    try {
        ScanDirectory();
    } catch (...) {
        PopContainer();
        throw;
    }
    return true;
}

void TPropertyStreamOld::ScanDirectory()
{
    // Walks the elements one after another, indexing names and stepping over payloads by their
    // size. Nested sections are skipped whole and scanned only when opened. Each length is checked
    // against the section's limit before it is used, so corrupt data raises instead of leading
    // outside the section.
    std::optional<TProgressLevel> progress;
    if (current.count > ProgressThreshold)
        progress.emplace(current.count, QStringLiteral("Чтение содержимого каталога..."),
                         ProgressSteps);
    const std::int64_t limit = current.limit;
    std::int64_t position = current.dirStart;
    for (std::int32_t i = 0; i < current.count; ++i) {
        if (progress && i % ProgressSteps == 0)
            SetProgress(i);
        if (position + 2 > limit)
            RaiseCorrupt();
        unsigned char head[2];
        stream->SetPosition(position);
        stream->ReadBuffer(head, 2);
        // The name length byte is at most 255, which is also the size of nameBytes.
        const std::int64_t payload = position + 2 + head[1];
        if (payload > limit)
            RaiseCorrupt();
        char nameBytes[MaxNameBytes];
        stream->ReadBuffer(nameBytes, head[1]);
        const std::uint8_t kind = head[0] & 127;
        std::int64_t payloadSize = FixedPayloadSize(kind);
        if (payloadSize == 0) {
            if (!CarriesItsLength(kind))
                RaiseUnknownKind();
            const std::int64_t lengthSize = kind == pkString ? 1 : 4;
            if (payload + lengthSize > limit)
                RaiseCorrupt();
            std::int32_t length = 0;
            if (kind == pkString) {
                std::uint8_t shortLength = 0;
                stream->ReadBuffer(&shortLength, 1);
                length = shortLength;
            } else {
                stream->ReadBuffer(&length, 4);
            }
            // A section's length must cover its count and a graphic's its width and height. For
            // the other kinds 0 is allowed, and a negative length is refused for all of them, so
            // later reads can use the stored length as it is.
            const std::int32_t least = kind == pkSection ? 4 : kind == pkGraphic ? 8 : 0;
            if (length < least)
                RaiseCorrupt();
            // A wide string of 3 characters takes 4 + 3 * 2 = 10 bytes, while a long string of 3
            // takes 4 + 3 = 7.
            payloadSize = lengthSize + std::int64_t(length) * (kind == pkWideString ? 2 : 1);
        }
        if (payload + payloadSize > limit)
            RaiseCorrupt();
        // The kind is stored with its top bit; Locate and GetElementInfo mask it off.
        current.cache->Add(AnsiToString(nameBytes, head[1]), head[0], payload);
        position = payload + payloadSize;
    }
    // The extent is where the last element really ended, which may be before the section's limit.
    current.cache->MaxExtent = position - current.dirStart;
}

bool TPropertyStreamOld::CloseSection()
{
    if (!stream)
        return false;
    // Ends the current container. The size is filled in even for the outermost container, for
    // which the result is false because there is nothing to return to.
    if (current.writing) {
        // A directory has a size and a count before its content, a buffer only a size. Root's
        // content at 38 gives a size field at 30.
        const std::int64_t sizeField = current.dirStart - (current.inDirectory ? 8 : 4);
        // A container being written is the last thing in the stream, so the stream's end is its
        // own end. This is why inner containers have to be closed before outer ones.
        const std::int64_t end = stream->Size();
        WriteInt32At(*stream, sizeField, SizeAfter(sizeField, end));
        // Filling in the size moved the stream back; NoteExtent below needs it at the end to count
        // the closed section in its parent.
        stream->SetPosition(end);
    }
    if (stack.empty())
        return false;
    PopContainer();
    if (current.inDirectory)
        NoteExtent();
    return true;
}

std::unique_ptr<TPropertyStreamCache> TPropertyStreamOld::NewCache()
{
    // Caches emptied by PopContainer are used again, which spares an allocation for each section
    // opened.
    if (spareCaches.empty())
        return std::make_unique<TPropertyStreamCache>();
    std::unique_ptr<TPropertyStreamCache> cache = std::move(spareCaches.back());
    spareCaches.pop_back();
    return cache;
}

void TPropertyStreamOld::PopContainer()
{
    // The container of WriteBuffer has no cache. The stack must not be empty here: CloseSection
    // checks this first, and OpenSection has just pushed.
    if (current.cache) {
        current.cache->Clear();
        spareCaches.push_back(std::move(current.cache));
    }
    current = std::move(stack.back());
    stack.pop_back();
}

void TPropertyStreamOld::ReadPayload(void *buffer, std::int64_t size)
{
    stream->ReadBuffer(buffer, size);
}

template <typename T> T TPropertyStreamOld::ReadPayloadValue()
{
    // Copies the bytes as they are, in the machine's byte order, and moves the stream on, so
    // successive calls read successive fields.
    T value{};
    ReadPayload(&value, sizeof value);
    return value;
}

void TPropertyStreamOld::WriteInteger(const QString &name, std::int32_t value, std::int32_t def)
{
    // A value equal to the default leaves no element at all. It reads back correctly only if the
    // reader passes the same default; the other writers that take a default work the same way.
    if (value != def)
        WriteElement(name, pkInteger, &value, sizeof value);
}

std::int32_t TPropertyStreamOld::ReadInteger(const QString &name, std::int32_t def)
{
    const auto kind = Locate(name);
    if (kind == pkInteger)
        return ReadPayloadValue<std::int32_t>();
    // A 64-bit element is cut to its low 32 bits: 4294967301 is returned as 5.
    if (kind == pkInt64)
        return std::int32_t(ReadPayloadValue<std::int64_t>());
    return def;
}

void TPropertyStreamOld::WriteInt64(const QString &name, std::int64_t value, std::int64_t def)
{
    if (value != def)
        WriteElement(name, pkInt64, &value, sizeof value);
}

std::int64_t TPropertyStreamOld::ReadInt64(const QString &name, std::int64_t def)
{
    const auto kind = Locate(name);
    if (kind == pkInt64)
        return ReadPayloadValue<std::int64_t>();
    // A 32-bit element is widened without its sign: a stored -1 is returned as 4294967295.
    if (kind == pkInteger)
        return ReadPayloadValue<std::uint32_t>();
    return def;
}

void TPropertyStreamOld::WriteBoolean(const QString &name, bool value, bool def)
{
    const std::uint8_t byte = value ? 1 : 0;
    if (value != def)
        WriteElement(name, pkBoolean, &byte, 1);
}

bool TPropertyStreamOld::ReadBoolean(const QString &name, bool def)
{
    if (Locate(name) == pkBoolean)
        return ReadPayloadValue<std::uint8_t>() != 0;
    return def;
}

void TPropertyStreamOld::WriteString(const QString &name, const QString &value,
                                     const QString &def)
{
    if (value == def || !MayWrite(name))
        return;
    // The text takes one byte for each UTF-16 code unit.
    if (value.size() < 256) {
        char payload[1 + 255];
        payload[0] = static_cast<char>(value.size());
        StringToAnsi(value, payload + 1);
        // The longest short string takes 1 + 255 = 256 bytes, exactly MaxInlinePayload, so header
        // and text leave in one write. From 256 characters on, the long form with a 4-byte length
        // is used.
        WriteHeader(name, pkString, payload, 1 + value.size());
    } else {
        const QByteArray bytes = StringToAnsi(value);
        WriteHeader(name, pkLongString);
        WriteInt32(*stream, std::int32_t(bytes.size()));
        stream->WriteBuffer(bytes.constData(), bytes.size());
    }
    NoteExtent();
}

QString TPropertyStreamOld::ReadString(const QString &name, const QString &def)
{
    const auto kind = Locate(name);
    // A wide string is not converted here and gives the default; ReadWideString accepts both.
    if (kind != pkString && kind != pkLongString)
        return def;
    if (kind == pkString) {
        char bytes[255];
        const std::uint8_t length = ReadPayloadValue<std::uint8_t>();
        ReadPayload(bytes, length);
        return AnsiToString(bytes, length);
    }
    const std::int32_t length = ReadPayloadValue<std::int32_t>();
    // The length cannot be negative, as ScanDirectory has refused such elements.
    QByteArray bytes(length, '\0');
    ReadPayload(bytes.data(), length);
    return AnsiToString(bytes);
}

void TPropertyStreamOld::WriteWideString(const QString &name, const QString &value,
                                         const QString &def)
{
    if (value == def || !MayWrite(name))
        return;
    WriteHeader(name, pkWideString);
    // The length is in characters, the data after it in bytes, twice as many.
    WriteInt32(*stream, std::int32_t(value.size()));
    stream->WriteBuffer(value.constData(), std::int64_t(value.size()) * 2);
    NoteExtent();
}

QString TPropertyStreamOld::ReadWideString(const QString &name, const QString &def)
{
    // Text stored in a one-byte form is still readable through the wide call.
    if (Locate(name) != pkWideString)
        return ReadString(name, def);
    const std::int32_t length = ReadPayloadValue<std::int32_t>();
    QString text(length, QChar());
    ReadPayload(text.data(), std::int64_t(length) * 2);
    return text;
}

void TPropertyStreamOld::WriteFloat(const QString &name, double value)
{
    // Has no default to compare with, so the value is written whatever it is. The kind differs
    // from that of WriteFloatDef, and each reader accepts only its own kind.
    WriteElement(name, pkFloat, &value, sizeof value);
}

double TPropertyStreamOld::ReadFloat(const QString &name, double def)
{
    return Locate(name) == pkFloat ? ReadPayloadValue<double>() : def;
}

void TPropertyStreamOld::WriteFloatDef(const QString &name, double value, double def)
{
    if (!SamePropertyFloat(value, def))
        WriteElement(name, pkFloatDef, &value, sizeof value);
}

double TPropertyStreamOld::ReadFloatDef(const QString &name, double def)
{
    return Locate(name) == pkFloatDef ? ReadPayloadValue<double>() : def;
}

void TPropertyStreamOld::WriteGraphic(const QString &name, const TGraphic *graphic)
{
    if (!graphic || !MayWrite(name))
        return;
    WriteHeader(name, pkGraphic);
    // The size is not known until the image is saved, so its place is remembered. It will cover
    // the width, the height and the image: 100 bytes of image give 108.
    const std::int64_t sizeField = stream->Position();
    WriteInt32(*stream, 0);
    WriteInt32(*stream, graphic->Width());
    WriteInt32(*stream, graphic->Height());
    // The size is filled in also when the graphic fails to save, so that the element stays
    // readable (as an image of the bytes that it wrote).
    const auto fillInSize = [&] {
        const std::int64_t end = stream->Size();
        WriteInt32At(*stream, sizeField, SizeAfter(sizeField, end));
        stream->SetPosition(end);
        NoteExtent();
    };
    try {
        TOleStream view(stream);
        graphic->SaveToStream(view);
    } catch (...) {
        fillInSize();
        throw;
    }
    fillInSize();
}

bool TPropertyStreamOld::ReadGraphic(const QString &name, TGraphic *graphic)
{
    if (!graphic || Locate(name) != pkGraphic)
        return false;
    const std::int32_t size = ReadPayloadValue<std::int32_t>();
    // Skips the width and height, which the image itself does not need for loading. The size is at
    // least 8, so the length below is not negative.
    stream->Seek(8, TSeekOrigin::soCurrent);
    QByteArray bytes(size - 8, '\0');
    ReadPayload(bytes.data(), bytes.size());
    // The image is loaded from a copy of its own bytes, so the loader cannot read on into the next
    // element.
    TMemoryStream image(bytes);
    graphic->LoadFromStream(image);
    return true;
}

void TPropertyStreamOld::WriteBuffer(const QString &name, const void *buffer, std::int32_t size)
{
    if (!MayWrite(name))
        return;
    const std::int32_t emptySize = 0; // filled in on closing
    WriteHeader(name, pkBuffer, &emptySize, sizeof emptySize);
    Container content;
    // The content becomes a container without a directory while it is written, so CloseSection can
    // fill in its size and extend the parent. For 10 bytes the size field gets 10.
    content.dirStart = stream->Position();
    content.limit = Unbounded;
    content.inDirectory = false;
    content.writing = true;
    stack.push_back(std::move(current));
    current = std::move(content);
    try {
        // A negative size is treated as 0 and leaves an empty buffer element.
        stream->WriteBuffer(buffer, std::max<std::int32_t>(size, 0));
    } catch (...) {
        // Closing also after a failure records the bytes that did arrive and makes the directory
        // current again before the exception goes on.
        CloseSection();
        throw;
    }
    CloseSection();
}

bool TPropertyStreamOld::ReadBuffer(const QString &name, void *buffer, std::int32_t size)
{
    if (size < 0 || Locate(name) != pkBuffer)
        return false;
    // A stored buffer may be longer than asked for, and then its first size bytes are returned. A
    // shorter one gives false and leaves the caller's memory untouched.
    if (ReadPayloadValue<std::int32_t>() < size)
        return false;
    ReadPayload(buffer, size);
    return true;
}

void TPropertyStreamOld::WriteGUID(const QString &name, const TGUID &guid)
{
    // The name is checked first, so a repeated name raises in a developer session even for a null
    // GUID. A null GUID is not stored; ReadGUID yields null and false for it.
    if (!MayWrite(name) || guid.IsNull())
        return;
    unsigned char bytes[16];
    GuidToBytes(guid, bytes);
    WriteHeader(name, pkGUID);
    stream->WriteBuffer(bytes, sizeof bytes);
    NoteExtent();
}

bool TPropertyStreamOld::ReadGUID(const QString &name, TGUID &guid)
{
    // Unlike the point readers, which leave their arguments alone on failure, this clears the
    // result first.
    guid = TGUID{};
    if (Locate(name) != pkGUID)
        return false;
    unsigned char bytes[16];
    ReadPayload(bytes, sizeof bytes);
    guid = GuidFromBytes(bytes);
    return true;
}

namespace {

// The payload of a point: an optional leading Id, then the doubles.
struct PointPayload
{
    // Room for the largest case, an id and four doubles: 4 + 4 * 8 = 36. Packing into bytes avoids
    // the padding that a struct with an int before doubles would have.
    unsigned char bytes[36];
    int size = 0;

    void Add(const void *value, int length)
    {
        std::memcpy(bytes + size, value, std::size_t(length));
        size += length;
    }
};

template <typename... Doubles> PointPayload MakePayload(const std::int32_t *id, Doubles... values)
{
    // The comma fold adds the values from left to right, which is the order in which the ReadPoint
    // methods take them back. An id with x and y gives 4 + 8 + 8 = 20 bytes.
    PointPayload payload;
    if (id)
        payload.Add(id, 4);
    (payload.Add(&values, 8), ...);
    return payload;
}

} // namespace

void TPropertyStreamOld::WritePointXY(const QString &name, double x, double y)
{
    const PointPayload payload = MakePayload(nullptr, x, y);
    WriteElement(name, pkPointXY, payload.bytes, payload.size);
}

bool TPropertyStreamOld::ReadPointXY(const QString &name, double &x, double &y)
{
    // A point is found only under its exact kind: one written with z or an id is not returned
    // here. The other point readers are equally strict.
    if (Locate(name) != pkPointXY)
        return false;
    x = ReadPayloadValue<double>();
    y = ReadPayloadValue<double>();
    return true;
}

void TPropertyStreamOld::WritePointXYZ(const QString &name, double x, double y, double z)
{
    const PointPayload payload = MakePayload(nullptr, x, y, z);
    WriteElement(name, pkPointXYZ, payload.bytes, payload.size);
}

bool TPropertyStreamOld::ReadPointXYZ(const QString &name, double &x, double &y, double &z)
{
    if (Locate(name) != pkPointXYZ)
        return false;
    x = ReadPayloadValue<double>();
    y = ReadPayloadValue<double>();
    z = ReadPayloadValue<double>();
    return true;
}

void TPropertyStreamOld::WritePointXYZM(const QString &name, double x, double y, double z,
                                        double m)
{
    const PointPayload payload = MakePayload(nullptr, x, y, z, m);
    WriteElement(name, pkPointXYZM, payload.bytes, payload.size);
}

bool TPropertyStreamOld::ReadPointXYZM(const QString &name, double &x, double &y, double &z,
                                       double &m)
{
    if (Locate(name) != pkPointXYZM)
        return false;
    x = ReadPayloadValue<double>();
    y = ReadPayloadValue<double>();
    z = ReadPayloadValue<double>();
    m = ReadPayloadValue<double>();
    return true;
}

void TPropertyStreamOld::WriteIdPointXY(const QString &name, std::int32_t id, double x, double y)
{
    const PointPayload payload = MakePayload(&id, x, y);
    WriteElement(name, pkIdPointXY, payload.bytes, payload.size);
}

bool TPropertyStreamOld::ReadIdPointXY(const QString &name, std::int32_t &id, double &x,
                                       double &y)
{
    if (Locate(name) != pkIdPointXY)
        return false;
    // The id precedes the coordinates in the payload, so it has to be read first.
    id = ReadPayloadValue<std::int32_t>();
    x = ReadPayloadValue<double>();
    y = ReadPayloadValue<double>();
    return true;
}

void TPropertyStreamOld::WriteIdPointXYZ(const QString &name, std::int32_t id, double x,
                                         double y, double z)
{
    const PointPayload payload = MakePayload(&id, x, y, z);
    WriteElement(name, pkIdPointXYZ, payload.bytes, payload.size);
}

bool TPropertyStreamOld::ReadIdPointXYZ(const QString &name, std::int32_t &id, double &x,
                                        double &y, double &z)
{
    if (Locate(name) != pkIdPointXYZ)
        return false;
    id = ReadPayloadValue<std::int32_t>();
    x = ReadPayloadValue<double>();
    y = ReadPayloadValue<double>();
    z = ReadPayloadValue<double>();
    return true;
}

void TPropertyStreamOld::WriteIdPointXYZM(const QString &name, std::int32_t id, double x,
                                          double y, double z, double m)
{
    const PointPayload payload = MakePayload(&id, x, y, z, m);
    WriteElement(name, pkIdPointXYZM, payload.bytes, payload.size);
}

bool TPropertyStreamOld::ReadIdPointXYZM(const QString &name, std::int32_t &id, double &x,
                                         double &y, double &z, double &m)
{
    if (Locate(name) != pkIdPointXYZM)
        return false;
    id = ReadPayloadValue<std::int32_t>();
    x = ReadPayloadValue<double>();
    y = ReadPayloadValue<double>();
    z = ReadPayloadValue<double>();
    m = ReadPayloadValue<double>();
    return true;
}

void TPropertyStreamOld::WritePoint(const QString &name, std::int32_t x, std::int32_t y)
{
    // Two 32-bit integers fill the 8 bytes that FixedPayloadSize gives for pkPoint.
    const std::int32_t payload[2] = {x, y};
    WriteElement(name, pkPoint, payload, sizeof payload);
}

bool TPropertyStreamOld::ReadPoint(const QString &name, std::int32_t &x, std::int32_t &y)
{
    if (Locate(name) != pkPoint)
        return false;
    x = ReadPayloadValue<std::int32_t>();
    y = ReadPayloadValue<std::int32_t>();
    return true;
}

bool TPropertyStreamOld::GetElementInfo(int index, std::uint8_t &kind, QString &name)
{
    if (!current.inDirectory)
        throw EPropertyStream(QStringLiteral("Операция доступна только в директории"));
    // Works from the cache alone and does not move the stream. When there is no such entry, name
    // is cleared and kind keeps its old value.
    const TPropertyStreamCache::Entry *entry = current.cache->ItemAt(index);
    if (!entry) {
        name.clear();
        return false;
    }
    kind = entry->Kind & 127;
    name = entry->Name;
    return true;
}

std::int32_t TPropertyStreamOld::GetValueSize(const QString &name)
{
    // Gives the stored length without the length field itself. An absent name and an empty string
    // both give 0.
    const auto kind = Locate(name);
    if (!kind)
        return 0;
    if (*kind == pkString)
        return ReadPayloadValue<std::uint8_t>();
    if (const std::int64_t fixed = FixedPayloadSize(*kind))
        return std::int32_t(fixed);
    // For a wide string this is a count of characters, not bytes. For a section it includes the
    // 4-byte count, and for a graphic the 8 bytes of width and height.
    return ReadPayloadValue<std::int32_t>();
}

bool TPropertyStreamOld::ValueExists(const QString &name)
{
    // Tests for the name whatever the kind, so a typed read may still fall back to its default.
    // The stream's position moves, as with any Locate.
    return Locate(name).has_value();
}
