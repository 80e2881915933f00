/*
 * Reads counts and byte blocks of the old form, bounding them by the bytes left in the stream
 * before a buffer is allocated.
 */
#include "library/data/documents/OldFormatReading.h"

#include "library/core/streams/StreamHelpers.h"
#include "platform/com/streams/Stream.h"

namespace {

std::int64_t Remaining(TStream &stream)
{
    return stream.Size() - stream.Position();
}

[[noreturn]] void RaiseCorrupt()
{
    throw EReadError(QStringLiteral("Ошибка чтения из потока"));
}

} // namespace

std::int32_t ReadOldCount(TStream &stream, std::int32_t minRecordSize)
{
    const std::int32_t count = ReadInteger(stream);
    // The 64-bit product cannot overflow; with 40 bytes left and records of 8, a count of 5 passes
    // and 6 raises.
    if (count < 0 || std::int64_t(count) * minRecordSize > Remaining(stream))
        RaiseCorrupt();
    return count;
}

QByteArray ReadOldBlob(TStream &stream)
{
    return ReadOldBytes(stream, ReadInteger(stream));
}

QByteArray ReadOldBytes(TStream &stream, std::int32_t size)
{
    if (size < 0 || size > Remaining(stream))
        RaiseCorrupt();
    QByteArray bytes(size, '\0');
    stream.ReadBuffer(bytes.data(), size);
    return bytes;
}
