/*
 * Turns a raster's properties into the display texts of the information dialog. DescribeRaster
 * fills the file and document texts, then has DescribeLayer append a block for each layer to one
 * list of lines, which is joined at the end. Nothing is kept between calls, and the raster is only
 * read.
 */
#include "library/map/dialogs/RasterInformation.h"

#include "library/core/texts/ByteSizeText.h"
#include "library/map/raster/Raster.h"
#include "library/map/raster/cells/RasterLayer.h"
#include "library/map/raster/format/PixelTypes.h"
#include "platform/base/Format.h"

#include <QStringList>
#include <cmath>

namespace {

// The encoding's text, "Без сжатия" for values that name no encoding.
QString EncodingText(std::uint8_t encoding)
{
    // Code 0xFF serves as a probe for the text given to unknown encodings. A code with that same
    // text is shown with the text of encoding 0 instead.
    const QString unknown = CellEncodingText(0xFF);
    const QString text = CellEncodingText(encoding);
    return text == unknown ? CellEncodingText(0) : text;
}

void DescribeLayer(const TRasterLayer &layer, QStringList &lines)
{
    const TRasterLayerGrid &grid = layer.Grid();
    lines << QString();
    lines << Format(QStringLiteral("Слой № %d"), {layer.Index()});
    // Layer 0 shows its size as real numbers; the others are rounded to the nearest integer, so a
    // width of 312.5 reads 313.
    if (layer.Index() == 0)
        lines << Format(QStringLiteral("  %s: %f x %f"),
                        {QStringLiteral("Размер"), double(grid.Width), double(grid.Height)});
    else
        lines << Format(QStringLiteral("  %s: %d x %d"),
                        {QStringLiteral("Размер"), int(std::lround(grid.Width)),
                         int(std::lround(grid.Height))});
    lines << Format(QStringLiteral("  %s: %s"), {QStringLiteral("Битовая глубина"), PixelTypeText(grid.PixelType)});
    lines << Format(QStringLiteral("  %s: %d"), {QStringLiteral("Масштаб"), int(grid.Scale)});
    // The column count is widened to 64 bits before multiplying: 70000 x 70000 cells make
    // 4900000000, which a 32-bit integer cannot hold.
    lines << Format(QStringLiteral("  %s: %d x %d = %d"),
                    {QStringLiteral("Число ячеек"), int(grid.Columns), int(grid.Rows),
                     qint64(grid.Columns) * grid.Rows});
    lines << Format(QStringLiteral("  %s: %d x %d"),
                    {QStringLiteral("Размер ячеек"), int(grid.CellWidth), int(grid.CellHeight)});
    lines << Format(QStringLiteral("  %s: %s"),
                    {QStringLiteral("Затраты памяти в ячейках"), FormatByteSize(1, grid.CellBytes)});
    lines << Format(QStringLiteral("  %s: %s"), {QStringLiteral("Способ сжатия ячеек"), EncodingText(grid.Encoding)});
}

} // namespace

// An unlisted format gives an empty text, on which the dialog keeps its placeholder.
QString RasterFormatTitle(int format)
{
    switch (format) {
    case rfOwn: return QStringLiteral("Corvanith Raster");
    case rfBmp: return QStringLiteral("Windows Bitmap");
    case rfJpeg: return QStringLiteral("JPEG Image File");
    case rfTiff: return QStringLiteral("Tagged Image File Format");
    case rfPng: return QStringLiteral("Portable Network Graphics");
    case rfGif: return QStringLiteral("СompuServe GIF");
    default: return {};
    }
}

TRasterInformation DescribeRaster(const TRaster &raster)
{
    TRasterInformation info;
    info.FileName = raster.FileName().isEmpty() ? QStringLiteral("(файл не задан)") : raster.FileName();
    // A size of 0 counts as unknown, not as an empty file.
    info.FileSize = raster.FileSize() != 0 ? FormatByteSize(1, raster.FileSize()) : QStringLiteral("(не известен)");
    info.Format = RasterFormatTitle(raster.Format());
    info.Size = Format(QStringLiteral("%d x %d"), {raster.Width(), raster.Height()});
    info.ColorDepth = PixelTypeText(raster.PixelType());
    // These four are passed on even when empty; the dialog then leaves its own placeholders in
    // place.
    info.Title = raster.Title;
    info.Subject = raster.Subject;
    info.Author = raster.Author;
    info.Copyright = raster.Rights;
    // The count comes first, then nine lines per layer, the first of them blank as a separator:
    // two layers give 1 + 2 * 9 = 19 lines.
    QStringList lines{Format(QStringLiteral("Количество слоёв: %d"), {raster.LayerCount()})};
    for (int index = 0; index < raster.LayerCount(); ++index)
        DescribeLayer(raster.Layer(index), lines);
    info.Layers = lines.join(QStringLiteral("\r\n"));
    return info;
}
