/*
 * Puts the TStream interface over a temporary file by passing calls to POSIX functions on one
 * descriptor. The constructor obtains the descriptor and the destructor closes it. Failed reads
 * and writes report 0 bytes moved, whereas a failed resize raises EStreamError.
 */
#include "library/map/raster/format/TemporalFileStream.h"

#include "library/core/system/TempFiles.h"
#include "library/map/raster/RasterError.h"
#include "platform/com/streams/StreamErrors.h"

#include <unistd.h>

TTemporalFileStream::TTemporalFileStream(const QString &prefix, const QString &extension)
{
    try {
        handle = CreateTempFile(prefix, extension);
    } catch (const Exception &) {
        // An exception and a returned -1 are brought together here, so both end in the same
        // ERasterError below.
        handle = -1;
    }
    if (handle == -1)
        throw ERasterError(QStringLiteral("Ошибка получения имени временного файла"));
}

TTemporalFileStream::~TTemporalFileStream()
{
    ::close(handle);
}

std::int64_t TTemporalFileStream::Read(void *buffer, std::int64_t count)
{
    const ssize_t moved = ::read(handle, buffer, std::size_t(count));
    return moved < 0 ? 0 : moved;
}

std::int64_t TTemporalFileStream::Write(const void *buffer, std::int64_t count)
{
    const ssize_t moved = ::write(handle, buffer, std::size_t(count));
    return moved < 0 ? 0 : moved;
}

std::int64_t TTemporalFileStream::Seek(std::int64_t offset, TSeekOrigin origin)
{
    const int whence = origin == TSeekOrigin::soBeginning ? SEEK_SET : origin == TSeekOrigin::soCurrent ? SEEK_CUR : SEEK_END;
    return ::lseek(handle, offset, whence);
}

void TTemporalFileStream::SetSize(std::int64_t newSize)
{
    // The file position does not move: after shrinking it may lie beyond the new end, and growing
    // fills with zeros.
    if (::ftruncate(handle, newSize) != 0)
        throw EStreamError(QStringLiteral("Ошибка изменения размера потока"));
}
