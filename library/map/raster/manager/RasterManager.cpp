/*
 * Keeps the memory of loaded cells under a byte limit. Touch gives a cell its buffer, lists it and
 * adds its bytes; Trim asks unlocked cells to release theirs; ReleaseBuffer undoes the listing and
 * the count. The list and bytesInUse must change together.
 */
#include "library/map/raster/manager/RasterManager.h"

#include "library/map/raster/Raster.h"
#include "library/map/raster/cells/RasterCell.h"
#include "library/map/raster/cells/RasterLayer.h"

#include <algorithm>
#include <cmath>
#include <unistd.h>

namespace {

std::int64_t MachinePhysicalMemory()
{
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0)
        return 0;
    // Widened before multiplying, since the product may not fit a 32-bit long.
    return std::int64_t(pages) * pageSize;
}

} // namespace

TRasterManager::TRasterManager(std::int64_t physicalMemory)
    : physicalMemory(physicalMemory > 0 ? physicalMemory : MachinePhysicalMemory())
{
    SetMemoryPercent(20);
}

TRasterManager::~TRasterManager()
{
    // Rasters still listed let go of their cells and streams; their owners free them.
    const std::vector<TRaster *> remaining = rasters;
    // Walks a copy, so the loop stays valid even if the list changes during Clear.
    for (TRaster *raster : remaining)
        raster->Clear();
}

void TRasterManager::SetMemoryPercent(int percent)
{
    percent = std::clamp(percent, 1, 95);
    // memoryPercent starts at 0, outside the clamped range, so the constructor's call gets past
    // this test and sets the limit.
    if (percent == memoryPercent)
        return;
    memoryPercent = percent;
    byteLimit = std::max<std::int64_t>(std::llround(double(physicalMemory) / 100.0 * percent), MinByteLimit);
    Trim();
}

void TRasterManager::Touch(TRasterCell &cell)
{
    if (cell.HasBuffer()) {
        const auto found = std::find(loadedCells.begin(), loadedCells.end(), &cell);
        if (found == loadedCells.end())
            return;
        std::iter_swap(found, loadedCells.end() - 1);
        return;
    }
    cell.AllocateBuffer();
    loadedCells.push_back(&cell);
    bytesInUse += cell.Layer().Grid().CellBytes;
    Trim();
}

void TRasterManager::Trim()
{
    std::size_t index = 0;
    // Relies on Release taking the cell out of loadedCells: the next cell then slides into the
    // same index, which advances just for cells that stay.
    while (bytesInUse > byteLimit && loadedCells.size() > MinLoadedCells && index < loadedCells.size()) {
        TRasterCell &cell = *loadedCells[index];
        if (cell.Locked() || !cell.Release())
            ++index;
    }
}

void TRasterManager::ReleaseBuffer(TRasterCell &cell)
{
    const auto found = std::find(loadedCells.begin(), loadedCells.end(), &cell);
    // Bytes are subtracted for listed cells alone, so freeing an unlisted cell cannot upset the
    // count.
    if (found != loadedCells.end()) {
        loadedCells.erase(found);
        bytesInUse -= cell.Layer().Grid().CellBytes;
    }
    cell.FreeBuffer();
}

void TRasterManager::AddRaster(TRaster &raster)
{
    rasters.push_back(&raster);
}

void TRasterManager::RemoveRaster(TRaster &raster)
{
    std::erase(rasters, &raster);
}

TRasterManager &RasterManager()
{
    static TRasterManager manager;
    return manager;
}
