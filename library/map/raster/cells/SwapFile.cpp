/*
 * Stores cell buffers in a temporary file that is created at the first write. Callers keep the
 * position Write returns and pass it back to Read or to a later Write, and the size field marks
 * where the next new block goes.
 */
#include "library/map/raster/cells/SwapFile.h"

#include "library/core/system/TempFiles.h"
#include "library/map/raster/RasterError.h"

#include <unistd.h>

TSwapFile::~TSwapFile()
{
    if (handle != -1)
        ::close(handle);
}

namespace {

bool TransferAll(int handle, std::uint8_t *bytes, std::int64_t count, std::int64_t position, bool writing)
{
    // One call may move fewer bytes than asked, so the loop continues from where it stopped. An
    // error or the end of the file ends it with false.
    while (count > 0) {
        const ssize_t moved = writing ? ::pwrite(handle, bytes, std::size_t(count), position)
                                      : ::pread(handle, bytes, std::size_t(count), position);
        if (moved <= 0)
            return false;
        bytes += moved;
        position += moved;
        count -= moved;
    }
    return true;
}

} // namespace

std::int64_t TSwapFile::Write(std::int64_t position, const std::uint8_t *bytes, std::int64_t count)
{
    const QString message = QStringLiteral("Ошибка записи данных ячейки растра. Возможно рабочий диск переполнен");
    if (handle == -1) {
        try {
            handle = CreateTempFile(QStringLiteral("Rst"), QStringLiteral(".Rss"));
        } catch (const Exception &) {
            // The handle stays -1, so the next write tries to create the file again.
            handle = -1;
        }
        if (handle == -1)
            throw ERasterError(message);
    }
    if (position < 0)
        position = size;
    // The cast is needed because both directions share one helper; when writing, the bytes are
    // just read.
    if (!TransferAll(handle, const_cast<std::uint8_t *>(bytes), count, position, true))
        throw ERasterError(message);
    // Updated after success, so a failed append leaves its place for the next one. Rewriting an
    // earlier block does not shrink the size.
    size = std::max(size, position + count);
    return position;
}

void TSwapFile::Read(std::int64_t position, std::uint8_t *bytes, std::int64_t count)
{
    if (handle == -1 || position < 0 || !TransferAll(handle, bytes, count, position, false))
        throw ERasterError(QStringLiteral("Ошибка доступа к данным растра"));
}
