#pragma once

#include <cstdint>
#include <vector>

class TRaster;
class TRasterCell;

// The bookkeeper of rasters: lists the live rasters and keeps the buffers of loaded cells
// within a share of physical memory, least recently used first out. At least 17 cells stay
// loaded so that one drawing does not thrash. User-interface thread only.
class TRasterManager
{
public:
    // The budget is a share of physicalMemory (bytes); 0 reads the machine's.
    explicit TRasterManager(std::int64_t physicalMemory = 0);
    ~TRasterManager();
    TRasterManager(const TRasterManager &) = delete;
    TRasterManager &operator=(const TRasterManager &) = delete;

    // P of 0 or less becomes 1, 96 or more becomes 95; the limit is that share of physical
    // memory, at least 16 MiB; a lower limit trims at once.
    void SetMemoryPercent(int percent);
    int MemoryPercent() const { return memoryPercent; }
    std::int64_t ByteLimit() const { return byteLimit; }
    std::int64_t BytesInUse() const { return bytesInUse; }
    int LoadedCellCount() const { return int(loadedCells.size()); }

    // Marks a loaded cell most recently used, or gives a cell without a buffer a zeroed one
    // and trims.
    void Touch(TRasterCell &cell);
    // Releases least recently used cells while over the limit (locked cells stay).
    void Trim();
    // Frees the cell's buffer and forgets it.
    void ReleaseBuffer(TRasterCell &cell);

    void AddRaster(TRaster &raster);
    void RemoveRaster(TRaster &raster);
    int RasterCount() const { return int(rasters.size()); }

    static constexpr int MinLoadedCells = 17;
    static constexpr std::int64_t MinByteLimit = 16 * 1024 * 1024;

private:
    std::int64_t physicalMemory;
    std::vector<TRaster *> rasters;
    std::vector<TRasterCell *> loadedCells;
    int memoryPercent = 0;
    std::int64_t bytesInUse = 0;
    std::int64_t byteLimit = 0;
};

// The process-wide manager, made on first use.
TRasterManager &RasterManager();
