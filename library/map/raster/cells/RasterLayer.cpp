/*
 * Cuts a layer into cells and owns them. MakeLayerGrid works out the cell size, counts, stride and
 * encoding of a new layer, while CheckStoredGrid tests that a grid which was read obeys the same
 * relations. The layer's constructor then relies on those numbers to create its cells, row by row.
 */
#include "library/map/raster/cells/RasterLayer.h"

#include "library/map/raster/RasterError.h"
#include "library/map/raster/format/PixelTypes.h"

#include <cmath>

namespace {

constexpr int MaxCellSide = 1024;

std::int64_t CeilDiv(std::int64_t a, std::int64_t b)
{
    // Rounds up for a non-negative a and a positive b.
    return (a + b - 1) / b;
}

std::int32_t StrideOf(std::uint8_t type, std::int64_t cellWidth)
{
    // Rows are padded to a multiple of 4 bytes: 750 becomes 752.
    return std::int32_t((RowBytesOf(type, cellWidth) + 3) / 4 * 4);
}

[[noreturn]] void RefuseGrid()
{
    throw ERasterError(QStringLiteral("Файл растра имеет неверный формат или поврежден"));
}

} // namespace

TRasterLayerGrid MakeLayerGrid(std::uint8_t pixelType, float width, float height, int scale, int index,
                               bool lossless, const TRasterPalette *palette)
{
    const int multiple = CellWidthMultipleOf(pixelType);
    TRasterLayerGrid grid;
    grid.PixelType = pixelType;
    grid.Width = width;
    grid.Height = height;
    grid.PixelWidth = std::int32_t(std::ceil(width));
    grid.PixelHeight = std::int32_t(std::ceil(height));
    grid.Scale = scale;
    // Columns are first counted at full cell size, then the width is spread evenly. For 2500
    // pixels and a multiple of 8: 3 columns, 834 rounded up to 840, and again 3 columns. Width and
    // height must be above zero, because the counts become divisors.
    const std::int64_t columns = CeilDiv(grid.PixelWidth, MaxCellSide);
    grid.CellWidth = std::int32_t(CeilDiv(CeilDiv(grid.PixelWidth, columns), multiple) * multiple);
    grid.Columns = std::int32_t(CeilDiv(grid.PixelWidth, grid.CellWidth));
    grid.Rows = std::int32_t(CeilDiv(grid.PixelHeight, MaxCellSide));
    grid.CellHeight = std::int32_t(CeilDiv(grid.PixelHeight, grid.Rows));
    const int paletteSize = PaletteSizeOf(pixelType);
    if (paletteSize > 0) {
        // A palette with more entries than the type can index is replaced by the default, as is a
        // null or empty one.
        if (palette && !palette->Empty() && int(palette->Entries.size()) <= paletteSize)
            grid.Palette = *palette;
        else
            grid.Palette = DefaultPaletteOf(pixelType);
    }
    grid.RowStride = StrideOf(pixelType, grid.CellWidth);
    grid.CellBytes = grid.RowStride * grid.CellHeight;
    grid.Encoding = EncodingFor(pixelType, index, lossless);
    return grid;
}

void CheckStoredGrid(const TRasterLayerGrid &grid)
{
    // Comes first because the next check divides by the cell sizes.
    if (grid.CellWidth <= 0 || grid.CellHeight <= 0 || grid.CellWidth > MaxCellSide
        || grid.CellHeight > MaxCellSide)
        RefuseGrid();
    if (grid.Columns != CeilDiv(grid.PixelWidth, grid.CellWidth)
        || grid.Rows != CeilDiv(grid.PixelHeight, grid.CellHeight))
        RefuseGrid();
    // A stride wider than needed is accepted. The product is taken in 64 bits so that an overflow
    // cannot happen to match CellBytes.
    if (grid.RowStride % 4 != 0 || grid.RowStride < RowBytesOf(grid.PixelType, grid.CellWidth)
        || std::int64_t(grid.CellBytes) != std::int64_t(grid.RowStride) * grid.CellHeight)
        RefuseGrid();
    if (int(grid.Palette.Entries.size()) > PaletteSizeOf(grid.PixelType))
        RefuseGrid();
}

TRasterLayer::TRasterLayer(TRaster &raster, int index, const TRasterLayerGrid &grid)
    : raster(raster), index(index), grid(grid)
{
    // The order must stay row by row, since Cell finds its entry at row * Columns + column. The
    // grid member is already set here, which the cells' constructors need.
    cells.reserve(std::size_t(grid.Columns) * std::size_t(grid.Rows));
    for (int row = 0; row < grid.Rows; ++row)
        for (int column = 0; column < grid.Columns; ++column) {
            // The last column takes what is left, fraction included: 2500 wide with cells of 840
            // leaves 820.
            const float cellWidth = column == grid.Columns - 1 ? grid.Width - float(column) * grid.CellWidth
                                                                : float(grid.CellWidth);
            const float cellHeight = row == grid.Rows - 1 ? grid.Height - float(row) * grid.CellHeight
                                                          : float(grid.CellHeight);
            cells.push_back(std::make_unique<TRasterCell>(*this, column, row, cellWidth, cellHeight));
        }
}

// Members go in reverse order, so the swap file closes before the cells are destroyed. A cell's
// destructor must therefore not use the swap.
TRasterLayer::~TRasterLayer() = default;
