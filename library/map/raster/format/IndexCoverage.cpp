/*
 * Lengthens an indexed image's colour table to reach the highest index in its pixels, scanning
 * them only when the table is shorter than the format's full range.
 */
#include "library/map/raster/format/IndexCoverage.h"

#include <algorithm>

namespace {

int HighestIndexOf(const QImage &image)
{
    // Not scanned: a 1-bit image is taken to use both indexes.
    if (image.format() == QImage::Format_Mono || image.format() == QImage::Format_MonoLSB)
        return 1;
    int highest = 0;
    // Stops at 255, the highest a byte can hold. Only width bytes of a row are looked at, since
    // the padding after them is not pixels; the caller has ruled out zero width.
    for (int y = 0; y < image.height() && highest < 255; ++y) {
        const uchar *row = image.constScanLine(y);
        highest = std::max<int>(highest, *std::max_element(row, row + image.width()));
    }
    return highest;
}

} // namespace

void CoverPaletteIndexes(QImage &image)
{
    if (image.format() != QImage::Format_Indexed8 && image.format() != QImage::Format_Mono
        && image.format() != QImage::Format_MonoLSB)
        return;
    const int rangeSize = image.format() == QImage::Format_Indexed8 ? 256 : 2;
    if (image.colorCount() >= rangeSize || image.width() == 0)
        return;
    const int needed = HighestIndexOf(image) + 1;
    if (image.colorCount() >= needed)
        return;
    QList<QRgb> table = image.colorTable();
    // With 10 entries and a highest index of 12, the table grows to 13.
    table.resize(needed, qRgb(0, 0, 0));
    image.setColorTable(table);
}
