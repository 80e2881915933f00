/*
 * Turns a cell's pixel buffer into the bytes its layer's encoding number calls for, and back.
 * Encoding loads the cell first, then takes the buffer as it is (raw or zlib) or goes through a
 * drawable image for the picture formats. Decoding writes straight into the cell's buffer, so the
 * buffer must exist before the call.
 */
#include "library/map/raster/cells/CellCodec.h"

#include "library/map/raster/Raster.h"
#include "library/map/raster/cells/RasterLayer.h"
#include "library/map/raster/codecs/DecodedImage.h"
#include "library/map/raster/codecs/ZlibCodec.h"

#include <cstring>

namespace {

const QString DamagedText = QStringLiteral("Данные ячейки растра повреждены и не могут быть загружены");

QImage FullCellImage(TRasterCell &cell)
{
    cell.Lock();
    QImage image = cell.DrawableImage();
    cell.Unlock();
    return image;
}

} // namespace

QByteArray EncodeCell(TRasterCell &cell)
{
    cell.MakePresent();
    // MakePresent returns quietly for a cell whose source failed to load, so state and buffer are
    // tested before the copy below.
    if (cell.State() == rcsFailed || !cell.HasBuffer())
        throw ERasterError(DamagedText);
    const TRasterLayer &layer = cell.Layer();
    const TRasterLayerGrid &grid = layer.Grid();
    const QByteArray raw(reinterpret_cast<const char *>(cell.Buffer()), grid.CellBytes);
    const TRaster &raster = layer.Raster();
    try {
        switch (grid.Encoding) {
        case 0:
            return raw;
        case 7:
            return ZlibCompress(raw);
        case 4:
        case 5:
            return EncodeJpeg(FullCellImage(cell), layer.Index() == 0 ? 75 : 25, grid.Encoding == 4);
        case 1:
            return EncodeTiff(FullCellImage(cell), {4, 1});
        case 2:
            return EncodeTiff(FullCellImage(cell), {2, 4});
        case 3:
            return EncodeGif(FullCellImage(cell));
        default:
            // Encoding 6 gives a JPEG on layer 0 when the raster's quality is 0 or more; otherwise
            // it ends as a PNG, like the numbers without a case.
            if (grid.Encoding == 6 && layer.Index() == 0 && raster.Quality >= 0)
                return EncodeJpeg(FullCellImage(cell), raster.Quality, false);
            return EncodePng(FullCellImage(cell));
        }
    } catch (const ERasterError &) {
        throw ERasterError(QStringLiteral("Ошибка сохранения ячейки растра"));
    }
}

void DecodeCell(TRasterCell &cell, const QByteArray &stored)
{
    const TRasterLayerGrid &grid = cell.Layer().Grid();
    switch (grid.Encoding) {
    case 0:
        // Extra bytes are ignored, but a shorter block would make the copy read past its end.
        if (stored.size() < grid.CellBytes)
            throw ERasterError(DamagedText);
        std::memcpy(cell.Buffer(), stored.constData(), std::size_t(grid.CellBytes));
        return;
    case 7:
        if (!ZlibInflateExactly(stored, cell.Buffer(), grid.CellBytes))
            throw ERasterError(DamagedText);
        return;
    default:
        try {
            // The encoding number is not passed on: the image is decoded from its bytes alone.
            cell.StoreImage(DecodeImage(stored).Image);
        } catch (const ERasterError &) {
            throw ERasterError(DamagedText);
        }
    }
}
