/*
 * Supplies the operations that any stream gets from its own Read, Write and Seek. The exact
 * transfers turn a short count into an exception, and copying is built on them, so a copy either
 * moves the whole count or raises.
 */
#include "platform/com/streams/Stream.h"

#include "platform/com/streams/StreamErrors.h"

#include <QString>
#include <algorithm>
#include <cstring>
#include <vector>

TStream::~TStream() = default;

// Measures by seeking to the end and back, so it needs a stream that can seek both ways; others
// must override it.
std::int64_t TStream::Size()
{
    const std::int64_t position = Seek(0, TSeekOrigin::soCurrent);
    const std::int64_t size = Seek(0, TSeekOrigin::soEnd);
    Seek(position, TSeekOrigin::soBeginning);
    return size;
}

void TStream::ReadBuffer(void *buffer, std::int64_t count)
{
    if (count != 0 && Read(buffer, count) != count)
        throw EReadError(QStringLiteral("Ошибка чтения потока"));
}

void TStream::WriteBuffer(const void *buffer, std::int64_t count)
{
    if (count != 0 && Write(buffer, count) != count)
        throw EWriteError(QStringLiteral("Ошибка записи в поток"));
}

std::int64_t TStream::CopyFrom(TStream &source, std::int64_t count)
{
    // Rewinds the source before asking its size, so this form needs a source that can do both. A
    // decompression stream raises here.
    if (count == 0) {
        source.SetPosition(0);
        count = source.Size();
    }
    constexpr std::int64_t chunk = 64 * 1024;
    std::vector<char> buffer(static_cast<std::size_t>(std::min(count, chunk)));
    // Moves at most 64 KiB at a time: 150000 bytes go as 65536, 65536 and 18928. Chunks written
    // before a failure stay in the target.
    for (std::int64_t left = count; left > 0;) {
        const std::int64_t part = std::min(left, chunk);
        source.ReadBuffer(buffer.data(), part);
        WriteBuffer(buffer.data(), part);
        left -= part;
    }
    return count;
}

QString SystemErrorMessage(int systemError)
{
    return QString::fromLocal8Bit(std::strerror(systemError));
}
