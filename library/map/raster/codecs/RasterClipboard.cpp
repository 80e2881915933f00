/*
 * Loads a raster from clipboard image data and stores it back as an image; missing or null images
 * leave the raster unchanged.
 */
#include "library/map/raster/Raster.h"

#include <QMimeData>

void TRaster::LoadFromClipboardFormat(const QMimeData &data)
{
    if (!data.hasImage())
        return;
    QImage image = qvariant_cast<QImage>(data.imageData());
    if (image.isNull() || image.width() <= 0 || image.height() <= 0)
        return;
    Assign(image);
}

void TRaster::SaveToClipboardFormat(QMimeData &data)
{
    if (!Empty())
        data.setImageData(CopyToBitmap());
}
