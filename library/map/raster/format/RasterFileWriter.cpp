/*
 * Saves a raster in the program's own format by writing forward and then patching. The header and
 * all layer blocks go first, with zeros where the cell tables belong; the encoded cells follow,
 * and each one's position and size are put into its table entry. TablePosition, set by
 * WriteLayerBlock, links the two passes. The total size is filled in last, so the stream must
 * allow seeking back.
 */
#include "library/map/raster/Raster.h"

#include "library/core/progress/Progress.h"
#include "library/core/streams/StreamHelpers.h"
#include "library/map/raster/cells/CellCodec.h"
#include "library/map/raster/cells/RasterLayer.h"
#include "platform/com/streams/Stream.h"

namespace {

void WriteLayerBlock(TStream &stream, TRasterLayer &layer)
{
    const TRasterLayerGrid &grid = layer.Grid();
    WriteSingle(stream, grid.Width);
    WriteSingle(stream, grid.Height);
    WriteInteger(stream, grid.PixelWidth);
    WriteInteger(stream, grid.PixelHeight);
    WriteInteger(stream, grid.PixelType);
    WriteInteger(stream, grid.Scale);
    WriteInteger(stream, std::int32_t(grid.Palette.Entries.size()));
    // The reader clears the flags of an empty palette too, so both sides agree on 0.
    WriteInteger(stream, grid.Palette.Empty() ? 0 : grid.Palette.Flags);
    for (std::uint32_t entry : grid.Palette.Entries)
        WriteCardinal(stream, entry);
    WriteInteger(stream, grid.CellWidth);
    WriteInteger(stream, grid.CellHeight);
    WriteInteger(stream, grid.Columns);
    WriteInteger(stream, grid.Rows);
    WriteInteger(stream, grid.RowStride);
    WriteInteger(stream, grid.CellBytes);
    WriteInteger(stream, grid.Encoding);
    // Must be taken before the zeros are written, because the cell loop later finds the table
    // through it.
    layer.TablePosition = stream.Position();
    const QByteArray zeros(qsizetype(layer.CellCount()) * 16, '\0');
    stream.WriteBuffer(zeros.constData(), zeros.size());
}

} // namespace

void TRaster::WriteOwnFormat(TStream &stream, bool showProgress)
{
    if (Empty())
        throw ERasterError(QStringLiteral("Растр пуст. Сохранение невозможно"));
    const std::int64_t start = stream.Position();
    // Cuts off older content after the start; otherwise the size stored at the end would include
    // leftover bytes and the reader would refuse the file.
    stream.SetSize(start);
    int cellTotal = 0;
    for (const auto &layer : layers)
        cellTotal += layer->CellCount();
    std::unique_ptr<TProgressLevel> progress;
    if (showProgress)
        progress = std::make_unique<TProgressLevel>(
            cellTotal, QStringLiteral("Сохранение растра в формате %1...").arg(QStringLiteral("RST")), 0);
    stream.WriteBuffer("QUELMRST", 8);
    // Holds the place of the total size, which is unknown until the last cell is written.
    WriteInt64(stream, 0);
    WriteVersion(stream, 1);
    WriteInteger(stream, width);
    WriteInteger(stream, height);
    WriteInteger(stream, pixelType);
    WriteInteger(stream, displayType);
    WriteAnsiString(stream, Title);
    WriteAnsiString(stream, Subject);
    WriteAnsiString(stream, Author);
    WriteAnsiString(stream, Rights);
    WriteInteger(stream, LayerCount());
    for (const auto &layer : layers)
        WriteLayerBlock(stream, *layer);
    for (const auto &layer : layers) {
        for (int index = 0; index < layer->CellCount(); ++index) {
            TRasterCell &cell = layer->CellAt(index);
            const QByteArray block = EncodeCell(cell);
            const std::int64_t position = stream.Position();
            // Entry number index lies index * 16 bytes into the table: with the table at 200, cell
            // 3 has its entry at 248.
            stream.SetPosition(layer->TablePosition + std::int64_t(index) * 16);
            WriteInt64(stream, position);
            WriteInt64(stream, block.size());
            // Back to the end of the data, or the block would overwrite the tables.
            stream.SetPosition(position);
            stream.WriteBuffer(block.constData(), block.size());
            if (showProgress)
                StepProgress(1);
        }
    }
    const std::int64_t end = stream.Position();
    // The size field sits behind the eight signature bytes.
    stream.SetPosition(start + 8);
    WriteInt64(stream, stream.Size());
    // Leaves the stream after the raster, not inside its header.
    stream.SetPosition(end);
}
