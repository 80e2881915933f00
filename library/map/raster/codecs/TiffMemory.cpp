/*
 * Lets libtiff treat a QByteArray as a file through the callbacks of TIFFClientOpen. The
 * TTiffMemory given as the handle is their shared state: Position acts as the file pointer, and
 * the object must outlive the TIFF.
 */
#include "library/map/raster/codecs/TiffMemory.h"

#include <algorithm>
#include <cstring>

namespace {

tmsize_t ReadMemory(thandle_t handle, void *buffer, tmsize_t count)
{
    auto &memory = *static_cast<TTiffMemory *>(handle);
    if (memory.Position >= toff_t(memory.Bytes.size()))
        return 0;
    // A read near the end is cut short: at position 90 of 100 bytes, asking for 20 returns 10.
    const tmsize_t moved = std::min<tmsize_t>(count, tmsize_t(memory.Bytes.size() - memory.Position));
    std::memcpy(buffer, memory.Bytes.constData() + memory.Position, std::size_t(moved));
    memory.Position += toff_t(moved);
    return moved;
}

tmsize_t WriteMemory(thandle_t handle, void *buffer, tmsize_t count)
{
    auto &memory = *static_cast<TTiffMemory *>(handle);
    const toff_t end = memory.Position + toff_t(count);
    // Grows only when the write passes the end, so going back to patch earlier bytes keeps what
    // follows them.
    if (end > toff_t(memory.Bytes.size()))
        memory.Bytes.resize(qsizetype(end));
    std::memcpy(memory.Bytes.data() + memory.Position, buffer, std::size_t(count));
    memory.Position = end;
    return count;
}

toff_t SeekMemory(thandle_t handle, toff_t offset, int whence)
{
    auto &memory = *static_cast<TTiffMemory *>(handle);
    // toff_t is unsigned: a negative offset arrives wrapped, and the addition below wraps it back.
    const toff_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? memory.Position : toff_t(memory.Bytes.size());
    memory.Position = base + offset;
    return memory.Position;
}

int CloseMemory(thandle_t) { return 0; }
toff_t SizeOfMemory(thandle_t handle) { return toff_t(static_cast<TTiffMemory *>(handle)->Bytes.size()); }
// Zero says that mapping is not available, so libtiff reads through ReadMemory.
int MapNothing(thandle_t, void **, toff_t *) { return 0; }
void UnmapNothing(thandle_t, void *, toff_t) {}

} // namespace

TIFF *OpenTiffMemory(TTiffMemory &memory, const char *mode)
{
    // These handlers are global to libtiff, not tied to this handle.
    TIFFSetErrorHandler(nullptr);
    TIFFSetWarningHandler(nullptr);
    return TIFFClientOpen("raster", mode, &memory, ReadMemory, WriteMemory, SeekMemory, CloseMemory, SizeOfMemory,
                          MapNothing, UnmapNothing);
}
