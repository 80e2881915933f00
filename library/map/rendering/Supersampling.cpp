/*
 * Works out the tile grid for supersampled drawing and shrinks an enlarged picture back to its
 * final size by averaging. The tile side follows from the factor alone, and the grid then covers
 * the given width and height.
 */
#include "library/map/rendering/Supersampling.h"

namespace {

int TileSize(int factor)
{
    switch (factor) {
    case 2:
    case 4: return 256;
    case 8: return 128;
    case 16: return 64;
    default: return 0;
    }
}

int CeilDiv(int value, int divisor)
{
    // Rounds up so that a partly filled last tile counts: 1000 over 256 gives 1255 / 256 = 4.
    return value <= 0 ? 0 : (value + divisor - 1) / divisor;
}

} // namespace

TSupersampleTiles SupersampleTiles(int factor, int width, int height)
{
    const int size = TileSize(factor);
    // Stops before the division by a zero size; the grid is then empty.
    if (size == 0)
        return {};
    return {size, CeilDiv(width, size), CeilDiv(height, size)};
}

QImage AverageBlocks(const QImage &work, int factor)
{
    // The 32-bit format is what makes reading the scan lines as QRgb valid.
    const QImage source = work.convertToFormat(QImage::Format_RGB32);
    QImage result(source.width() / factor, source.height() / factor, QImage::Format_RGB32);
    const int area = factor * factor;
    for (int y = 0; y < result.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            int red = 0, green = 0, blue = 0;
            for (int dy = 0; dy < factor; ++dy) {
                const auto *row = reinterpret_cast<const QRgb *>(source.constScanLine(y * factor + dy));
                for (int dx = 0; dx < factor; ++dx) {
                    const QRgb pixel = row[x * factor + dx];
                    red += qRed(pixel);
                    green += qGreen(pixel);
                    blue += qBlue(pixel);
                }
            }
            // Division drops the fraction: reds 10, 11, 12 and 12 sum to 45 and give 11.
            line[x] = qRgb(red / area, green / area, blue / area);
        }
    }
    return result;
}
