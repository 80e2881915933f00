/*
 * Moves single values between memory and a TStream in their stored little-endian form. Fixed-size
 * values go through WriteValue and ReadValue, which copy the object's own bytes; strings, lists
 * and variants build on these, with a count or type tag ahead of the payload. The stored bytes
 * carry no field names or check marks, so values must be read back in the order and width in which
 * they were written. The string readers test a count against the limit and the bytes left before
 * they allocate for it.
 */
#include "library/core/streams/StreamHelpers.h"

#include "platform/base/AnsiCodec.h"
#include "platform/base/RangeError.h"
#include "platform/com/streams/Stream.h"

#include <bit>
#include <cstring>

// Values are copied without swapping bytes, so a big-endian build would store and read every
// number reversed.
static_assert(std::endian::native == std::endian::little, "stored forms are little-endian");

namespace {

// The type T alone sets the stored width: an int32 of 1 becomes the four bytes 01 00 00 00, so
// changing an argument's type changes the format.
template <typename T> void WriteValue(TStream &stream, T value)
{
    stream.WriteBuffer(&value, sizeof value);
}

template <typename T> T ReadValue(TStream &stream)
{
    T value{};
    stream.ReadBuffer(&value, sizeof value);
    return value;
}

QString ReadErrorText()
{
    return QStringLiteral("Ошибка чтения из потока");
}

// Raises EReadError when fewer than count bytes are left, before the caller allocates them.
// A stream that cannot tell its size is left to its own read.
void RequireBytesLeft(TStream &stream, std::int64_t count)
{
    // With size 100 and position 96, a count of 4 passes and 5 raises.
    if (stream.HasSize() && count > stream.Size() - stream.Position())
        throw EReadError(QStringLiteral("Ошибка чтения потока"));
}

} // namespace

void WriteByte(TStream &stream, std::uint8_t value)
{
    WriteValue(stream, value);
}

void WriteBoolean(TStream &stream, bool value)
{
    // The size of bool is left to the compiler, so the stored form is fixed at one byte here.
    WriteValue<std::uint8_t>(stream, value ? 1 : 0);
}

void WriteInteger(TStream &stream, std::int32_t value)
{
    WriteValue(stream, value);
}

void WriteCardinal(TStream &stream, std::uint32_t value)
{
    WriteValue(stream, value);
}

void WriteInt64(TStream &stream, std::int64_t value)
{
    WriteValue(stream, value);
}

void WriteSingle(TStream &stream, float value)
{
    WriteValue(stream, value);
}

void WriteAnsiString(TStream &stream, const QString &text)
{
    const QByteArray bytes = StringToAnsi(text);
    // The limit applies to the encoded bytes, not the characters, and also keeps the cast to 32
    // bits below from losing anything.
    if (bytes.size() > MaxStreamStringLength)
        throw EStreamError(QStringLiteral("Ошибка записи в поток"));
    WriteInteger(stream, std::int32_t(bytes.size()));
    stream.WriteBuffer(bytes.constData(), bytes.size());
}

void WriteVersion(TStream &stream, std::int32_t version)
{
    WriteInteger(stream, version);
}

std::uint8_t ReadByte(TStream &stream)
{
    return ReadValue<std::uint8_t>(stream);
}

std::uint16_t ReadWord(TStream &stream)
{
    return ReadValue<std::uint16_t>(stream);
}

std::int32_t ReadInteger(TStream &stream)
{
    return ReadValue<std::int32_t>(stream);
}

std::uint32_t ReadCardinal(TStream &stream)
{
    return ReadValue<std::uint32_t>(stream);
}

std::int64_t ReadInt64(TStream &stream)
{
    return ReadValue<std::int64_t>(stream);
}

bool ReadBoolean(TStream &stream)
{
    return ReadValue<std::uint8_t>(stream) != 0;
}

double ReadSingle(TStream &stream)
{
    // Widening keeps the single's rounding: a stored 0.1 comes back as about 0.1000000015.
    return ReadValue<float>(stream);
}

double ReadDouble(TStream &stream)
{
    return ReadValue<double>(stream);
}

void ReadGUID(TStream &stream, TGUID &guid)
{
    // Reading into a local buffer first leaves guid unchanged when the stream ends early. The
    // fields take 4 + 2 + 2 + 8 = 16 bytes.
    std::uint8_t bytes[16];
    stream.ReadBuffer(bytes, sizeof bytes);
    std::memcpy(&guid.D1, bytes, 4);
    std::memcpy(&guid.D2, bytes + 4, 2);
    std::memcpy(&guid.D3, bytes + 6, 2);
    std::memcpy(guid.D4.data(), bytes + 8, 8);
}

void ReadAnsiString(TStream &stream, QString &text)
{
    const std::int32_t count = ReadInteger(stream);
    if (count > MaxStreamStringLength)
        RaiseStreamError(stream, ReadErrorText());
    // A negative count must stop here, before it becomes the size of the byte array.
    if (count < 0)
        throw ERangeError(RangeErrorMessage());
    RequireBytesLeft(stream, count);
    QByteArray bytes(count, '\0');
    stream.ReadBuffer(bytes.data(), count);
    text = AnsiToString(bytes);
}

void ReadWideString(TStream &stream, QString &text)
{
    const std::int32_t count = ReadInteger(stream);
    if (count > MaxStreamStringLength)
        RaiseStreamError(stream, ReadErrorText());
    // An oversized count leaves the caller's old text in place; past this point the old text is
    // gone, even if the read then fails.
    text.clear();
    if (count <= 0)
        return;
    // The count is in code units of two bytes, so 3 needs 6 bytes.
    RequireBytesLeft(stream, std::int64_t(count) * 2);
    text.resize(count);
    stream.ReadBuffer(text.data(), std::int64_t(count) * 2);
}

std::int32_t ReadStrings(TStream &stream, QStringList *list)
{
    if (list)
        list->clear();
    const std::int32_t count = ReadInteger(stream);
    // Every string takes at least its four-byte count.
    RequireBytesLeft(stream, std::int64_t(std::max(count, 0)) * 4);
    // A negative count runs no pass and is returned as read. If a string fails, list keeps those
    // read before it.
    for (std::int32_t i = 0; i < count; ++i) {
        QString text;
        ReadAnsiString(stream, text);
        if (list)
            list->append(text);
    }
    return count;
}

void ReadVersion(TStream &stream, std::int32_t &version, std::int32_t maxVersion,
                 const QString &objectName)
{
    version = ReadInteger(stream);
    // A maxVersion of 3 accepts a stored 3 and refuses 4; the two lowest 32-bit values turn the
    // check off.
    if (maxVersion <= -2147483647 || version <= maxVersion)
        return;
    const QString name = objectName.trimmed();
    const QString object = name.isEmpty() ? QStringLiteral("объекта") : "[" + name + "]";
    throw EVersionMismatch(QStringLiteral("Необходимо обновить версию программы, т.к. произошла "
                                          "ошибка версии при считывании %1")
                               .arg(object));
}

void ReadVariant(TStream &stream, Variant &value)
{
    const std::int32_t tag = ReadInteger(stream);
    QString text;
    switch (tag) {
    case varNull:
        value = Variant::Null();
        break;
    case varSmallint:
        // The word is read unsigned and the cast restores the sign: 0xFFFF becomes -1.
        value = Variant::SmallInt(std::int16_t(ReadWord(stream)));
        break;
    case varInteger:
        value = Variant::Integer(ReadInteger(stream));
        break;
    case varSingle:
        value = Variant::Double(ReadSingle(stream));
        break;
    case varDouble:
    case varCurrency: // a currency is stored as a double and read as one
        value = Variant::Double(ReadDouble(stream));
        break;
    case varDate:
        value = Variant::Date(ReadDouble(stream));
        break;
    case varOleStr:
        ReadWideString(stream, text);
        value = Variant::OleStr(text);
        break;
    case varBoolean:
        value = Variant::Boolean(ReadBoolean(stream));
        break;
    case varByte:
        value = Variant::Byte(ReadByte(stream));
        break;
    case varString:
        ReadAnsiString(stream, text);
        value = Variant::String(text);
        break;
    case varArray:
        ReadWideString(stream, text);
        // The bytes were stored as a UTF-16 string, so their number is even: a count of 3 gives 6
        // bytes. QByteArray makes its own copy, which outlives text.
        value = Variant::ByteArray(QByteArray(reinterpret_cast<const char *>(text.constData()),
                                              text.size() * 2));
        break;
    default:
        // Only the tag has been consumed here, as the payload's length is unknown; the position
        // stays right behind the tag.
        value = Variant();
        break;
    }
}

void SkipBytes(TStream &stream, std::int32_t count)
{
    // Without the test a negative count would move the position back.
    if (count > 0)
        stream.Seek(count, TSeekOrigin::soCurrent);
}

void RaiseStreamError(TStream &stream, const QString &message)
{
    const int error = stream.LastSystemError();
    if (error > 0)
        throw EStreamError(message + "\r(" + SystemErrorMessage(error) + ")");
    throw EStreamError(message);
}
