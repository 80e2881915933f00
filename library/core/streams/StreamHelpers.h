#pragma once

#include "platform/base/Exception.h"
#include "platform/com/Guid.h"
#include "platform/com/Variant.h"
#include "platform/com/streams/StreamErrors.h"

#include <QString>
#include <QStringList>
#include <cstdint>

class TStream;

// A stored object is newer than this build can read.
ROAD_DECLARE_EXCEPTION(EVersionMismatch, Exception);

// The longest string, in bytes (ANSI) or UTF-16 code units, that the readers accept and the
// writers write.
constexpr std::int32_t MaxStreamStringLength = 0x800000;

// Single values on a byte stream, little-endian. Writers append at the position; readers
// consume their bytes and raise EReadError when the stream ends early.
void WriteByte(TStream &stream, std::uint8_t value);
void WriteBoolean(TStream &stream, bool value);
void WriteInteger(TStream &stream, std::int32_t value);
void WriteCardinal(TStream &stream, std::uint32_t value);
void WriteInt64(TStream &stream, std::int64_t value);
void WriteSingle(TStream &stream, float value);
// A byte count, then the text in the ANSI code page. A text of more than MaxStreamStringLength
// bytes raises EStreamError before anything is written.
void WriteAnsiString(TStream &stream, const QString &text);
void WriteVersion(TStream &stream, std::int32_t version);

std::uint8_t ReadByte(TStream &stream);
std::uint16_t ReadWord(TStream &stream);
std::int32_t ReadInteger(TStream &stream);
std::uint32_t ReadCardinal(TStream &stream);
std::int64_t ReadInt64(TStream &stream);
bool ReadBoolean(TStream &stream);
double ReadSingle(TStream &stream);
double ReadDouble(TStream &stream);
void ReadGUID(TStream &stream, TGUID &guid);
// A count above MaxStreamStringLength raises EStreamError "Ошибка чтения из потока" with only
// the count consumed; a count beyond the stream's end raises EReadError before reading.
// A negative ANSI count raises ERangeError; a negative UTF-16 count reads the empty string.
void ReadAnsiString(TStream &stream, QString &text);
void ReadWideString(TStream &stream, QString &text);
// Clears list (when given), reads the count and that many ANSI strings into it; returns the
// count. Without a list the strings are read and dropped.
std::int32_t ReadStrings(TStream &stream, QStringList *list);
// Reads the version; when maxVersion is above -2147483647 and the version is newer, raises
// EVersionMismatch naming objectName (version holds the stored number then).
void ReadVersion(TStream &stream, std::int32_t &version, std::int32_t maxVersion,
                 const QString &objectName);
// A type tag, then its payload; an unknown tag gives Empty.
void ReadVariant(TStream &stream, Variant &value);
// Moves forward by count bytes; a count of zero or less does nothing.
void SkipBytes(TStream &stream, std::int32_t count);
// Raises EStreamError with message, followed by the system's text of the error when the last
// system call of the stream failed.
[[noreturn]] void RaiseStreamError(TStream &stream, const QString &message);
