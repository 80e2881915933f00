/*
 * Keeps one tile's pixels and moves them between source, memory and swap file. MakePresent brings
 * the buffer in and Release lets it go, both through the raster manager, and the state records
 * where a valid copy exists, so that pixels are written to swap only when nothing else holds them.
 * StoreImage and DrawableImage convert between the buffer's layout and QImage and must agree on
 * bit and byte order. Neither changes the state.
 */
#include "library/map/raster/cells/RasterCell.h"

#include "library/map/raster/Raster.h"
#include "library/map/raster/cells/RasterLayer.h"
#include "library/map/raster/format/IndexCoverage.h"
#include "library/map/raster/format/PixelTypes.h"
#include "library/map/raster/manager/RasterManager.h"

#include <cmath>
#include <cstring>

TRasterCell::TRasterCell(TRasterLayer &layer, int column, int row, float width, float height)
    : layer(layer), column(column), row(row), x(column * layer.Grid().CellWidth),
      y(row * layer.Grid().CellHeight), width(width), height(height)
{
    const TRasterLayerGrid &grid = layer.Grid();
    // The covered share of the stride: with cells 1000 wide and a stride of 3000, a cell 250 wide
    // has 750 bytes. StoreImage uses this to limit its row copies.
    rowBytes = int(std::ceil(double(width) * grid.RowStride / grid.CellWidth));
    rowBytes = std::clamp(rowBytes, 0, grid.RowStride);
}

TRasterCell::~TRasterCell()
{
    // The pixels are dropped without a swap write. The raster and its manager must still exist at
    // this point.
    if (buffer)
        layer.Raster().Manager().ReleaseBuffer(*this);
}

int TRasterCell::PixelWidth() const
{
    // A partly covered last pixel counts as a whole one: a width of 299.2 gives 300.
    return std::clamp(int(std::ceil(width)), 0, layer.Grid().CellWidth);
}

int TRasterCell::PixelHeight() const
{
    return std::clamp(int(std::ceil(height)), 0, layer.Grid().CellHeight);
}

void TRasterCell::SetFileData(std::int64_t position, std::int64_t size)
{
    filePosition = position;
    fileSize = size;
}

void TRasterCell::Unlock()
{
    // An Unlock without a matching Lock is ignored, so the count cannot go below zero.
    if (lockCount > 0)
        --lockCount;
}

void TRasterCell::AllocateBuffer()
{
    // The trailing parentheses zero the block. Its size is that of a full cell even on the last
    // column and row, so rows keep the same stride in every cell of the layer.
    buffer.reset(new std::uint8_t[std::size_t(layer.Grid().CellBytes)]());
}

void TRasterCell::FreeBuffer()
{
    buffer.reset();
}

void TRasterCell::MakePresent()
{
    // A failed cell gets no buffer, so callers must test HasBuffer or the state afterwards.
    if (state == rcsFailed)
        return;
    Lock();
    // Undoes the lock on each way out, exceptions included.
    struct TUnlock
    {
        TRasterCell &cell;
        ~TUnlock() { cell.Unlock(); }
    } unlock{*this};
    TRasterManager &manager = layer.Raster().Manager();
    // Must be read before Touch, after which an existing buffer no longer tells whether the cell
    // still has to be filled.
    const bool wasLoaded = HasBuffer();
    manager.Touch(*this);
    if (wasLoaded)
        return;
    if (state == rcsNotLoaded) {
        LoadFromSource();
    } else if (state == rcsInSwap) {
        try {
            ReadFromSwap();
        } catch (...) {
            // The state stays rcsInSwap, so a later call tries the read again, unlike a failed
            // load from the source, which is final.
            manager.ReleaseBuffer(*this);
            throw;
        }
    }
}

void TRasterCell::ReadFromSwap()
{
    layer.Swap().Read(swapPosition, buffer.get(), layer.Grid().CellBytes);
    state = rcsSwapped;
}

void TRasterCell::WriteToSwap()
{
    // The first write passes -1 and receives a place at the end of the file; later writes reuse
    // it. Cells of a layer have equal CellBytes, so the place fits. If the write throws, position
    // and state stay as they were.
    swapPosition = layer.Swap().Write(swapPosition, buffer.get(), layer.Grid().CellBytes);
    state = rcsSwapped;
}

bool TRasterCell::Release()
{
    // The swap write comes before the state changes, so a failure leaves the cell present and
    // complete. Release does not look at the lock count; that is up to its caller.
    try {
        if (state == rcsBuilt && buffer)
            WriteToSwap();
    } catch (const Exception &) {
        return false;
    }
    // Pixels from the file can be read there again, so no swap copy is needed. Built and swapped
    // cells now have one in swap, while failed and not loaded cells keep their state.
    if (state == rcsFromFile)
        state = rcsNotLoaded;
    else if (state != rcsFailed && state != rcsNotLoaded)
        state = rcsInSwap;
    layer.Raster().Manager().ReleaseBuffer(*this);
    return true;
}

namespace {

// The layer's palette; a palette type stored without one uses its type's default.
QList<QRgb> ColorTableOf(const TRasterLayerGrid &grid)
{
    const TRasterPalette palette = grid.Palette.Empty() ? DefaultPaletteOf(grid.PixelType) : grid.Palette;
    return QList<QRgb>(palette.Entries.begin(), palette.Entries.end());
}

QRgb Argb1555ToArgb(std::uint16_t value)
{
    // Repeats the top bits in the low ones so that the range is filled: 31 becomes 255 and 16
    // becomes 132. A plain shift would leave white at 248.
    const auto expand = [](int five) { return (five << 3) | (five >> 2); };
    return qRgba(expand((value >> 10) & 31), expand((value >> 5) & 31), expand(value & 31),
                 (value & 0x8000) ? 255 : 0);
}

std::uint16_t ArgbTo1555(QRgb value)
{
    // Drops the low three bits of each channel, which reverses the expansion exactly: 132 >> 3 is
    // 16 again. Alpha of 128 or more becomes the single opaque bit.
    return std::uint16_t((qAlpha(value) >= 128 ? 0x8000 : 0) | ((qRed(value) >> 3) << 10)
                         | ((qGreen(value) >> 3) << 5) | (qBlue(value) >> 3));
}

} // namespace

QImage TRasterCell::DrawableImage() const
{
    const TRasterLayerGrid &grid = layer.Grid();
    const std::uint8_t type = grid.PixelType;
    const int w = PixelWidth();
    const int h = PixelHeight();
    if (IsDataPixelType(type) || type > MaxPixelType)
        throw ERasterError(QStringLiteral("Неверный формат растра для отрисовки"));
    if (!buffer || w <= 0 || h <= 0)
        return QImage();
    const QImage::Format native = NativeImageFormatOf(type);
    if (native != QImage::Format_Invalid) {
        // Wraps the cell's memory without copying; the explicit stride is needed because edge
        // cells are narrower than their rows.
        QImage view(buffer.get(), w, h, grid.RowStride, native);
        if (PaletteSizeOf(type) > 0)
            view.setColorTable(ColorTableOf(grid));
        // The deep copy lets the image outlive the buffer, which the manager may take back, and
        // keeps the palette step below off the cell's own pixels.
        QImage image = view.copy();
        CoverPaletteIndexes(image);
        return image;
    }
    if (type == 6) {
        QImage image(w, h, QImage::Format_ARGB32);
        for (int r = 0; r < h; ++r) {
            const std::uint8_t *source = buffer.get() + std::size_t(r) * grid.RowStride;
            auto *target = reinterpret_cast<QRgb *>(image.scanLine(r));
            for (int c = 0; c < w; ++c)
                target[c] = Argb1555ToArgb(std::uint16_t(source[2 * c] | (source[2 * c + 1] << 8)));
        }
        return image;
    }
    // 4-bit indexed: one byte per pixel, high nibble first.
    QImage image(w, h, QImage::Format_Indexed8);
    image.setColorTable(ColorTableOf(grid));
    for (int r = 0; r < h; ++r) {
        const std::uint8_t *source = buffer.get() + std::size_t(r) * grid.RowStride;
        std::uint8_t *target = image.scanLine(r);
        // Pixel 4 is the high nibble of byte 2 and pixel 5 the low one.
        for (int c = 0; c < w; ++c)
            target[c] = (c & 1) ? (source[c / 2] & 0x0F) : (source[c / 2] >> 4);
    }
    CoverPaletteIndexes(image);
    return image;
}

void TRasterCell::StoreImage(const QImage &source)
{
    const TRasterLayerGrid &grid = layer.Grid();
    const std::uint8_t type = grid.PixelType;
    const int w = PixelWidth();
    const int h = PixelHeight();
    // A decoded image smaller than the cell would be read past its end.
    if (source.width() < w || source.height() < h)
        throw ERasterError(QStringLiteral("Данные ячейки растра повреждены и не могут быть загружены"));
    if (IsDataPixelType(type))
        throw ERasterError(QStringLiteral("Неверный формат растра для отрисовки"));
    const QImage::Format native = NativeImageFormatOf(type);
    QImage image;
    if (type == 6) {
        image = source.convertToFormat(QImage::Format_ARGB32);
        for (int r = 0; r < h; ++r) {
            const auto *from = reinterpret_cast<const QRgb *>(image.constScanLine(r));
            std::uint8_t *to = buffer.get() + std::size_t(r) * grid.RowStride;
            for (int c = 0; c < w; ++c) {
                const std::uint16_t value = ArgbTo1555(from[c]);
                // Low byte first, whatever the processor, as DrawableImage reads it.
                to[2 * c] = std::uint8_t(value);
                to[2 * c + 1] = std::uint8_t(value >> 8);
            }
        }
        return;
    }
    // Qt has no 4-bit indexed format, so those types pass through one index a byte and are packed
    // further down.
    const QImage::Format converted = native == QImage::Format_Invalid ? QImage::Format_Indexed8 : native;
    // Indexes into the layer's own palette stay as they are (a bilevel image widens to one
    // index a byte); anything else is matched to the palette by colour.
    if (PaletteSizeOf(type) == 0)
        image = source.convertToFormat(converted);
    else if (source.format() == converted)
        image = source;
    else if (source.format() == QImage::Format_Mono && converted == QImage::Format_Indexed8)
        image = source.convertToFormat(converted);
    else
        image = source.convertToFormat(converted, ColorTableOf(grid), Qt::ThresholdDither);
    if (native == QImage::Format_Invalid) {
        // 4-bit indexed: pack two pixels a byte, high nibble first.
        for (int r = 0; r < h; ++r) {
            const std::uint8_t *from = image.constScanLine(r);
            std::uint8_t *to = buffer.get() + std::size_t(r) * grid.RowStride;
            for (int c = 0; c < w; ++c) {
                const std::uint8_t nibble = from[c] & 0x0F;
                // The even pixel writes the whole byte and the odd one fills its low half, so
                // pixels must go left to right: indexes 3 and 10 give 0x30, then 0x3A. With an odd
                // width the last low nibble is zero.
                to[c / 2] = (c & 1) ? std::uint8_t((to[c / 2] & 0xF0) | nibble) : std::uint8_t(nibble << 4);
            }
        }
        return;
    }
    // The source line may be longer or shorter than the cell's covered bytes; the smaller count
    // stays inside both.
    const std::size_t bytes = std::min<std::size_t>(std::size_t(rowBytes), std::size_t(image.bytesPerLine()));
    for (int r = 0; r < h; ++r)
        std::memcpy(buffer.get() + std::size_t(r) * grid.RowStride, image.constScanLine(r), bytes);
}
