/*
 * Keeps a stream's bytes in one byte array with a separate position that may lie beyond the end.
 * Reads there give nothing, while a write first extends the array up to its own end. Both growing
 * paths check the size limit before touching the array, so a refused call leaves data and position
 * as they were.
 */
#include "platform/com/streams/MemoryStream.h"

#include "platform/com/streams/StreamErrors.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

// QByteArray holds fewer than 2^31 bytes on every platform we build for.
constexpr std::int64_t MaxMemorySize = std::numeric_limits<int>::max() - 64;

[[noreturn]] void RaiseOutOfMemory()
{
    throw EStreamError(QStringLiteral("Недостаточно памяти для расширения потока в памяти"));
}

} // namespace

std::int64_t TMemoryStream::Read(void *buffer, std::int64_t count)
{
    if (count <= 0 || position >= data.size())
        return 0;
    const std::int64_t part = std::min(count, std::int64_t(data.size()) - position);
    std::memcpy(buffer, data.constData() + position, static_cast<std::size_t>(part));
    position += part;
    return part;
}

std::int64_t TMemoryStream::Write(const void *buffer, std::int64_t count)
{
    if (count <= 0)
        return 0;
    // Subtracting from the limit cannot overflow, whereas position + count could, because Seek
    // accepts positions far above the limit.
    if (count > MaxMemorySize - position)
        RaiseOutOfMemory();
    const std::int64_t end = position + count;
    // The zero fill covers the gap: with 10 bytes and position 15, writing 5 gives size 20 with
    // bytes 10 to 14 zero.
    if (end > data.size())
        data.resize(static_cast<qsizetype>(end), '\0');
    std::memcpy(data.data() + position, buffer, static_cast<std::size_t>(count));
    position = end;
    return count;
}

std::int64_t TMemoryStream::Seek(std::int64_t offset, TSeekOrigin origin)
{
    std::int64_t base = 0;
    if (origin == TSeekOrigin::soCurrent)
        base = position;
    else if (origin == TSeekOrigin::soEnd)
        base = data.size();
    // Tests for overflow before adding. From base 10 an offset of -11 gives -1, and the position
    // stays unchanged.
    if ((offset > 0 && base > std::numeric_limits<std::int64_t>::max() - offset) ||
        base + offset < 0)
        return -1;
    position = base + offset;
    return position;
}

void TMemoryStream::SetSize(std::int64_t newSize)
{
    if (newSize < 0 || newSize > MaxMemorySize)
        RaiseOutOfMemory();
    data.resize(static_cast<qsizetype>(newSize), '\0');
    // Shrinking pulls a position beyond the new end back to it; growing leaves it in place.
    position = std::min(position, newSize);
}

void TMemoryStream::Clear()
{
    data.clear();
    position = 0;
}
