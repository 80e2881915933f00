#pragma once

#include "library/map/raster/cells/RasterCell.h"
#include "library/map/raster/cells/SwapFile.h"
#include "library/map/raster/format/RasterPalette.h"

#include <cstdint>
#include <memory>
#include <vector>

class TRaster;

// The grid of a layer: what the own format stores for it and what its cells are cut by.
struct TRasterLayerGrid
{
    std::uint8_t PixelType = 0;
    float Width = 0;
    float Height = 0;
    std::int32_t PixelWidth = 0;
    std::int32_t PixelHeight = 0;
    std::int32_t Scale = 1;
    TRasterPalette Palette;
    std::int32_t CellWidth = 0;
    std::int32_t CellHeight = 0;
    std::int32_t Columns = 0;
    std::int32_t Rows = 0;
    std::int32_t RowStride = 0;
    std::int32_t CellBytes = 0;
    std::uint8_t Encoding = 0;
};

// The grid of a new layer of the type and size: cells of at most 1024 x 1024 pixels, widths
// rounded to the type's multiple, the given palette when it fits the type (else the type's
// default), the encoding the type, index and losslessness call for.
TRasterLayerGrid MakeLayerGrid(std::uint8_t pixelType, float width, float height, int scale, int index,
                               bool lossless, const TRasterPalette *palette);
// A grid as stored is usable: the cell sizes, counts, stride and palette agree with each other
// and with the layer's size. Raises ERasterError "Файл растра имеет неверный формат или
// поврежден" otherwise.
void CheckStoredGrid(const TRasterLayerGrid &grid);

// One level of a raster's pyramid: a grid of cells, scale base pixels per layer pixel.
class TRasterLayer
{
public:
    // Creates the cells of the grid, all not loaded.
    TRasterLayer(TRaster &raster, int index, const TRasterLayerGrid &grid);
    ~TRasterLayer();
    TRasterLayer(const TRasterLayer &) = delete;
    TRasterLayer &operator=(const TRasterLayer &) = delete;

    TRaster &Raster() const { return raster; }
    int Index() const { return index; }
    const TRasterLayerGrid &Grid() const { return grid; }
    std::uint8_t PixelType() const { return grid.PixelType; }
    int Scale() const { return grid.Scale; }
    const TRasterPalette &Palette() const { return grid.Palette; }
    int CellCount() const { return int(cells.size()); }
    TRasterCell &Cell(int column, int row) const { return *cells[std::size_t(row) * grid.Columns + column]; }
    TRasterCell &CellAt(int index) const { return *cells[std::size_t(index)]; }

    // Where the writer put this layer's cell table.
    std::int64_t TablePosition = 0;
    TSwapFile &Swap() { return swap; }

private:
    TRaster &raster;
    int index;
    TRasterLayerGrid grid;
    std::vector<std::unique_ptr<TRasterCell>> cells;
    TSwapFile swap;
};
