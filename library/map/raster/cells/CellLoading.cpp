/*
 * Fills a cell's buffer the first time it is needed, from one of three sources: the raster's
 * stream, its source image for layer 0, or the next finer layer for coarser ones. MakePresent
 * calls in here after asking the manager for the buffer. The state left behind tells Release
 * whether the pixels must go to swap or can be read again.
 */
#include "library/map/raster/Raster.h"
#include "library/map/raster/cells/CellCodec.h"
#include "library/map/raster/cells/RasterLayer.h"
#include "library/map/raster/format/PixelTypes.h"
#include "library/map/raster/manager/RasterManager.h"
#include "platform/com/streams/Stream.h"

#include <QPainter>

void TRasterCell::LoadFromSource()
{
    // Set before loading as the default for built pixels; LoadFromStream replaces it once its data
    // is decoded. A data-type layer 1 without a stream is not filled here, so its buffer keeps the
    // zeros it was allocated with.
    state = rcsBuilt;
    TRaster &raster = layer.Raster();
    try {
        if (raster.Stream())
            LoadFromStream();
        else if (layer.Index() == 0)
            LoadFromSourceImage();
        else if (!(layer.Index() == 1 && IsDataPixelType(raster.PixelType())))
            ReduceFromFinerLayer();
    } catch (...) {
        // A cell that cannot be loaded stays blank for good.
        state = rcsFailed;
        raster.Manager().ReleaseBuffer(*this);
    }
}

void TRasterCell::LoadFromStream()
{
    TStream &stream = *layer.Raster().Stream();
    // The size is checked before a buffer of that size is allocated, and a seek that lands
    // elsewhere counts as damage.
    if (fileSize > (std::int64_t(1) << 31) || stream.Seek(filePosition, TSeekOrigin::soBeginning) != filePosition)
        throw ERasterError(QStringLiteral("Данные ячейки растра повреждены и не могут быть загружены"));
    QByteArray stored(qsizetype(fileSize), Qt::Uninitialized);
    stream.ReadBuffer(stored.data(), fileSize);
    DecodeCell(*this, stored);
    // Reached only after a successful decode. Release can then drop the pixels without a swap
    // write.
    state = rcsFromFile;
}

void TRasterCell::LoadFromSourceImage()
{
    TRaster &raster = layer.Raster();
    const QImage &source = raster.SourceImage();
    if (source.isNull())
        throw ERasterError(QStringLiteral("Ошибка доступа к данным растра"));
    QImage region = source.copy(x, y, PixelWidth(), PixelHeight());
    if (region.isNull())
        throw ERasterError(QStringLiteral("Файл не может быть открыт. Возможно он слишком велик"));
    StoreImage(region);
    raster.SourceCellCopied();
}

void TRasterCell::ReduceFromFinerLayer()
{
    TRaster &raster = layer.Raster();
    // Reducing from the neighbouring layer rather than from layer 0 keeps the number of pixels to
    // read small.
    TRasterLayer &finer = raster.Layer(layer.Index() - 1);
    QImage canvas(PixelWidth(), PixelHeight(), QImage::Format_ARGB32_Premultiplied);
    if (canvas.isNull())
        throw ERasterError(QStringLiteral("Внутренняя ошибка при построении упрощенных ячеек растра"));
    canvas.fill(Qt::transparent);
    {
        // The painter lives in its own block so that it has finished with the canvas before
        // StoreImage reads it.
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        const int scale = layer.Scale();
        // The source area is in base pixels: at scale 4, a cell at x 1024 that is 512 wide covers
        // base pixels from 4096, 2048 wide.
        const QRectF source(double(x) * scale, double(y) * scale, double(width) * scale, double(height) * scale);
        TRasterPoints points{QPointF(0, 0), QPointF(width, 0), QPointF(0, height)};
        const QRectF clip(0, 0, width, height);
        raster.DrawLayer(painter, finer, points, &clip, TRasterImageAttributes(), source);
    }
    StoreImage(canvas);
}
