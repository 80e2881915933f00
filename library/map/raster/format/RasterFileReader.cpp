/*
 * Loads a raster from the program's own format, starting just after the eight-byte signature that
 * the writer puts first. The header is checked and stored, then every layer follows as a grid
 * block and a table giving the position and size of its cells' bytes. The pixels themselves are
 * not read here: cells are told where their bytes lie in the stream. Sizes are compared with the
 * bytes that remain before they are relied on, and bad input ends in an ERasterError through
 * Refuse.
 */
#include "library/map/raster/Raster.h"

#include "library/core/streams/StreamHelpers.h"
#include "library/map/raster/cells/RasterLayer.h"
#include "library/map/raster/format/PixelTypes.h"
#include "platform/com/streams/Stream.h"

#include <cmath>

namespace {

const QString CorruptText = QStringLiteral("Файл растра имеет неверный формат или поврежден");

[[noreturn]] void Refuse(const QString &detail)
{
    // With a detail the text becomes the general message, a carriage return and the detail in
    // brackets; an empty detail gives the general message alone.
    throw ERasterError(detail.isEmpty() ? CorruptText : CorruptText + QStringLiteral("\r(") + detail + QLatin1Char(')'));
}

bool InSide(std::int64_t value)
{
    return value >= 1 && value <= 1000000;
}

TRasterLayerGrid ReadLayerGrid(TStream &stream)
{
    TRasterLayerGrid grid;
    grid.Width = float(ReadSingle(stream));
    grid.Height = float(ReadSingle(stream));
    grid.PixelWidth = ReadInteger(stream);
    grid.PixelHeight = ReadInteger(stream);
    // The upper bound also keeps the ceil results below within the range of int64, and a NaN fails
    // because its comparisons are false.
    const auto floatOk = [](float value) { return value > 0 && value <= 1000000.0f; };
    // The whole pixel size must be the fractional size rounded up: 187.5 goes with 188, and 187 is
    // refused.
    if (!floatOk(grid.Width) || !floatOk(grid.Height) || !InSide(grid.PixelWidth) || !InSide(grid.PixelHeight)
        || std::int64_t(std::ceil(grid.Width)) != grid.PixelWidth
        || std::int64_t(std::ceil(grid.Height)) != grid.PixelHeight)
        Refuse(QStringLiteral("неверный размер слоя растра"));
    grid.PixelType = std::uint8_t(ReadInteger(stream));
    grid.Scale = ReadInteger(stream);
    if (!InSide(grid.Scale))
        Refuse(QStringLiteral("неверный масштаб слоя растра"));
    const std::int32_t paletteCount = ReadInteger(stream);
    grid.Palette.Flags = ReadInteger(stream);
    // The limit depends on the pixel type, so the type has to be read first. A shorter palette
    // than the type allows is accepted.
    if (paletteCount < 0 || paletteCount > PaletteSizeOf(grid.PixelType))
        Refuse(QString());
    for (std::int32_t i = 0; i < paletteCount; ++i)
        grid.Palette.Entries.push_back(ReadCardinal(stream));
    // Flags without entries mean nothing; clearing them matches the writer, which stores 0 for an
    // empty palette.
    if (paletteCount == 0)
        grid.Palette.Flags = 0;
    grid.CellWidth = ReadInteger(stream);
    grid.CellHeight = ReadInteger(stream);
    grid.Columns = ReadInteger(stream);
    grid.Rows = ReadInteger(stream);
    grid.RowStride = ReadInteger(stream);
    grid.CellBytes = ReadInteger(stream);
    if (grid.PixelType > MaxPixelType)
        throw ERasterError(QStringLiteral("Неверный формат данных"));
    CheckStoredGrid(grid);
    grid.Encoding = std::uint8_t(ReadInteger(stream));
    return grid;
}

void ReadCellTable(TStream &stream, TRasterLayer &layer, std::int64_t streamSize)
{
    const std::int64_t cells = layer.CellCount();
    // A table entry takes 16 bytes, two 64-bit numbers. With 100 bytes left, 6 cells pass and 7
    // are refused before the loop starts.
    if (cells * 16 > streamSize - stream.Position())
        Refuse(QString());
    for (std::int64_t index = 0; index < cells; ++index) {
        const std::int64_t position = ReadInt64(stream);
        const std::int64_t size = ReadInt64(stream);
        // Subtracting avoids the overflow that position + size could give. In a stream of 1000
        // bytes, position 900 allows a size of up to 100.
        if (position < 0 || size < 0 || position > streamSize || size > streamSize - position)
            Refuse(QString());
        layer.CellAt(int(index)).SetFileData(position, size);
    }
}

} // namespace

void TRaster::ReadOwnFormat(TStream &source)
{
    Clear();
    format = rfOwn;
    try {
        const std::int64_t streamSize = source.Size();
        // The stored size counts the whole stream, signature included, so a file cut short or with
        // bytes appended is refused at once.
        if (ReadInt64(source) != streamSize)
            Refuse(QStringLiteral("размер файла в заголовке не соответствует действительности"));
        std::int32_t version = 0;
        ReadVersion(source, version, 1, QStringLiteral("растр"));
        const std::int32_t storedWidth = ReadInteger(source);
        const std::int32_t storedHeight = ReadInteger(source);
        if (!InSide(storedWidth) || !InSide(storedHeight))
            Refuse(QStringLiteral("неверный размер растра"));
        width = storedWidth;
        height = storedHeight;
        pixelType = std::uint8_t(ReadInteger(source));
        displayType = std::uint8_t(ReadInteger(source));
        ReadAnsiString(source, Title);
        ReadAnsiString(source, Subject);
        ReadAnsiString(source, Author);
        ReadAnsiString(source, Rights);
        layers.clear();
        const std::int32_t layerCount = ReadInteger(source);
        for (std::int32_t index = 0; index < layerCount; ++index) {
            const TRasterLayerGrid grid = ReadLayerGrid(source);
            // The full-resolution layers are the raster's own size.
            if (index <= DisplayLayerIndex() && (grid.PixelWidth != width || grid.PixelHeight != height))
                Refuse(QStringLiteral("неверный размер слоя растра"));
            // Tested before the layer is constructed, so that a small file cannot ask for a grid
            // whose table it has no room for.
            if (std::int64_t(grid.Columns) * grid.Rows * 16 > streamSize - source.Position())
                Refuse(QString());
            auto layer = std::make_unique<TRasterLayer>(*this, index, grid);
            ReadCellTable(source, *layer, streamSize);
            layers.push_back(std::move(layer));
        }
        // A data raster needs its display layer, and drawing needs pictures there.
        if (!layers.empty() && (DisplayLayerIndex() >= LayerCount()))
            Refuse(QString());
    } catch (const ERasterError &) {
        // These errors already carry their precise text and must not be replaced by the general
        // one below.
        throw;
    } catch (const Exception &) {
        // Other Exceptions raised while reading turn into the general corruption message, so the
        // caller has one error type to handle.
        Refuse(QString());
    }
}
