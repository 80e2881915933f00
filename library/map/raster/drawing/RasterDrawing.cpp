/*
 * Draws a source rectangle of a raster onto a parallelogram, using the layer whose resolution
 * suits the size on the device. The public entry points all lead to DrawParallelogram, which
 * converts the corners to device pixels, picks the layer and settles the clip, colour key and
 * gamma. DrawLayer then works in that layer's own pixels, loads the cells under the source and
 * paints each through a shared affine map. An Exception thrown on the way ends the drawing without
 * reaching the caller.
 */
#include "library/map/raster/Raster.h"
#include "library/map/raster/cells/RasterLayer.h"

#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <optional>

QRectF MakeRect(float X, float Y, float Width, float Height)
{
    return QRectF(X, Y, Width, Height);
}

void SetRasterPoints(TRasterPoints &Points, float X1, float Y1, float X2, float Y2, float X3, float Y3)
{
    Points.UpperLeft = QPointF(X1, Y1);
    Points.UpperRight = QPointF(X2, Y2);
    Points.LowerLeft = QPointF(X3, Y3);
}

void DrawRasterAtPoints(TRaster &Raster, QPainter &Canvas, const TRasterPoints &Points, const QRectF &SourceRect)
{
    // The null clip and attributes select the painter's own clip and the raster's own colour key
    // and gamma.
    Raster.DrawParallelogram(Canvas, Points, nullptr, nullptr, SourceRect);
}

namespace {

double Distance(QPointF a, QPointF b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

// The affine map that sends the rectangle's top-left, top-right and bottom-left corners to
// the three points.
QTransform RectToPoints(const QRectF &rect, const TRasterPoints &points)
{
    // Each axis is the device step for one source pixel: a source 100 wide on an edge from (0, 0)
    // to (50, 0) gives (0.5, 0). The rectangle's sides must not be zero. Qt applies the left
    // factor of a product first, so the corner moves to the origin before the axes act.
    const QPointF xAxis = (points.UpperRight - points.UpperLeft) / rect.width();
    const QPointF yAxis = (points.LowerLeft - points.UpperLeft) / rect.height();
    return QTransform::fromTranslate(-rect.left(), -rect.top())
        * QTransform(xAxis.x(), xAxis.y(), yAxis.x(), yAxis.y(), points.UpperLeft.x(), points.UpperLeft.y());
}

// The colour key drawn as nothing and the gamma applied through a table.
QImage ApplyAttributes(const QImage &cell, const TRasterImageAttributes &attributes)
{
    if (!attributes.HasColorKey && attributes.Gamma == 1.0)
        return cell;
    QImage image = cell.convertToFormat(QImage::Format_ARGB32);
    std::uint8_t table[256];
    // Gamma is the exponent: 0.5 turns 64 into 128. Zero or a negative value counts as 1.
    for (int i = 0; i < 256; ++i)
        table[i] = std::uint8_t(std::lround(255.0 * std::pow(i / 255.0, attributes.Gamma > 0 ? attributes.Gamma : 1.0)));
    // Alpha is masked off on both sides, so the key matches a colour at any opacity.
    const QRgb key = attributes.ColorKey & 0x00FFFFFFu;
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Tested before gamma, so the key is compared with the stored colour and not the
            // corrected one.
            if (attributes.HasColorKey && (line[x] & 0x00FFFFFFu) == key) {
                line[x] = 0;
                continue;
            }
            if (attributes.Gamma != 1.0)
                line[x] = qRgba(table[qRed(line[x])], table[qGreen(line[x])], table[qBlue(line[x])], qAlpha(line[x]));
        }
    }
    return image;
}

} // namespace

void TRaster::Draw(QPainter &canvas, const QRect &rect)
{
    DrawRect(canvas, rect, nullptr, nullptr, QRect(0, 0, width, height));
}

void TRaster::DrawRect(QPainter &canvas, const QRect &destRect, const QRectF *clip,
                       const TRasterImageAttributes *attributes, const QRect &sourceRect)
{
    TRasterPoints points;
    // QRectF::right() is left plus width, while QRect::right() is one less. Without this
    // conversion the picture would come out a pixel short each way.
    const QRectF dest(destRect);
    SetRasterPoints(points, float(dest.left()), float(dest.top()), float(dest.right()), float(dest.top()),
                    float(dest.left()), float(dest.bottom()));
    DrawParallelogram(canvas, points, clip, attributes, QRectF(sourceRect));
}

// Takes the ratio of source pixels to device pixels and returns the highest layer index whose
// scale does not exceed it, or else the display layer. With the display layer at 0 and scales 1,
// 2, 4 and 8, a ratio of 5 gives index 2. Returns -1, meaning draw nothing, for an empty raster or
// a ratio of 1e-4 or less.
int TRaster::ChooseLayer(double ratio) const
{
    if (ratio <= 1e-4 || Empty())
        return -1;
    const int display = DisplayLayerIndex();
    for (int index = LayerCount() - 1; index > display; --index)
        if (Layer(index).Scale() <= ratio)
            return index;
    return display;
}

void TRaster::DrawParallelogram(QPainter &canvas, const TRasterPoints &points, const QRectF *clip,
                                const TRasterImageAttributes *attributes, const QRectF &sourceRect)
{
    const auto finite = [](QPointF point) { return std::isfinite(point.x()) && std::isfinite(point.y()); };
    // Written as !(width > 0) so that NaN is turned away too; width <= 0 would let it through.
    if (Empty() || !(sourceRect.width() > 0) || !(sourceRect.height() > 0) || !finite(sourceRect.topLeft())
        || !finite(sourceRect.bottomRight()) || !finite(points.UpperLeft) || !finite(points.UpperRight)
        || !finite(points.LowerLeft))
        return;
    try {
        // Everything is worked out in device pixels.
        const QTransform device = canvas.deviceTransform();
        const TRasterPoints p{device.map(points.UpperLeft), device.map(points.UpperRight), device.map(points.LowerLeft)};
        // The fourth corner, which the three points imply.
        const QPointF p3 = p.UpperRight + p.LowerLeft - p.UpperLeft;
        const double top = Distance(p.UpperLeft, p.UpperRight);
        const double side = Distance(p.UpperLeft, p.LowerLeft);
        const double cross = Distance(p.UpperRight, p.LowerLeft);
        const double diagonal = Distance(p.UpperLeft, p3);
        const QPointF a = p.UpperRight - p.UpperLeft, b = p.LowerLeft - p.UpperLeft;
        // The cross product is the parallelogram's area. Near zero the corners lie on one line and
        // no usable map exists.
        if (top == 0 || side == 0 || cross == 0 || diagonal == 0 || std::abs(a.x() * b.y() - a.y() * b.x()) < 1e-9)
            return;
        const double sourceDiagonal = std::hypot(sourceRect.width(), sourceRect.height());
        // The most reduced direction wins: 1000 × 500 source pixels on a 250 × 250 square give 4
        // and 2 along the sides and about 3.16 on the diagonals, so the ratio is 4.
        const double ratio = std::max({sourceRect.width() / top, sourceRect.height() / side,
                                       sourceDiagonal / cross, sourceDiagonal / diagonal});
        const int layerIndex = ChooseLayer(ratio);
        if (layerIndex < 0)
            return;
        std::optional<QRectF> deviceClip;
        // A clip passed in is taken as device pixels already; the painter's own is in logical
        // coordinates and has to be mapped.
        if (clip)
            deviceClip = *clip;
        else if (canvas.hasClipping())
            deviceClip = device.mapRect(canvas.clipBoundingRect());
        TRasterImageAttributes used;
        if (attributes) {
            // Attributes passed in replace the raster's own colour key and gamma entirely.
            used = *attributes;
        } else {
            if (Transparent && TransparentColor != TColor(-1)) {
                used.HasColorKey = true;
                // TransparentColor keeps red in its low byte: 0x0000FF becomes the QRgb
                // 0xFFFF0000.
                used.ColorKey = qRgb(TransparentColor & 0xFF, (TransparentColor >> 8) & 0xFF, (TransparentColor >> 16) & 0xFF);
            }
            used.Gamma = Gamma;
        }
        canvas.save();
        // The points are already in device pixels, so leaving the painter's transform on would
        // apply it twice.
        canvas.resetTransform();
        canvas.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
        DrawLayer(canvas, Layer(layerIndex), p, deviceClip ? &*deviceClip : nullptr, used, sourceRect);
        canvas.restore();
    } catch (const Exception &) {
        // Drawing never reports failures: what could not be drawn stays blank.
    }
}

void TRaster::DrawLayer(QPainter &canvas, const TRasterLayer &layer, const TRasterPoints &points,
                        const QRectF *clip, const TRasterImageAttributes &attributes, const QRectF &sourceRect)
{
    const TRasterLayerGrid &grid = layer.Grid();
    const double scale = grid.Scale;
    // From raster pixels to layer pixels: at scale 4, x = 400 becomes 100.
    const QRectF source(sourceRect.x() / scale, sourceRect.y() / scale, sourceRect.width() / scale,
                        sourceRect.height() / scale);
    if (source.width() <= 0 || source.height() <= 0)
        return;
    const QTransform toDevice = RectToPoints(source, points);
    // The cells under the source, clamped to the grid before any conversion to int.
    const auto first = [](double start, int cellSide, int count) {
        return int(std::clamp(std::floor(std::floor(start) / cellSide), 0.0, double(count)));
    };
    const auto last = [](double end, int cellSide, int count) {
        return int(std::clamp(std::ceil(std::ceil(end) / cellSide), 0.0, double(count)));
    };
    // Ranges are half-open. With cells 64 wide and enough columns, a source from 130.5 to 300.2
    // gives first 2 and last 5, so columns 2, 3 and 4 are visited.
    const int firstColumn = first(source.x(), grid.CellWidth, grid.Columns);
    const int lastColumn = last(source.x() + source.width(), grid.CellWidth, grid.Columns);
    const int firstRow = first(source.y(), grid.CellHeight, grid.Rows);
    const int lastRow = last(source.y() + source.height(), grid.CellHeight, grid.Rows);
    for (int row = firstRow; row < lastRow; ++row)
        for (int column = firstColumn; column < lastColumn; ++column) {
            TRasterCell &cell = layer.Cell(column, row);
            if (cell.X() >= source.x() + source.width() || cell.Y() >= source.y() + source.height())
                continue;
            const QRectF cellRect(cell.X(), cell.Y(), cell.Width(), cell.Height());
            // Compares bounding boxes, so a rotated cell just outside may pass; the clip set on
            // the painter cuts it.
            if (clip && !toDevice.mapRect(cellRect).intersects(*clip))
                continue;
            // A cell that failed earlier is not tried again. The second test, after MakePresent,
            // catches one that has just failed or has no buffer.
            if (cell.State() == rcsFailed)
                continue;
            cell.MakePresent();
            if (cell.State() == rcsFailed || !cell.HasBuffer())
                continue;
            // The lock covers only the making of the image, and the catch releases it before
            // passing the exception on.
            cell.Lock();
            QImage image;
            try {
                image = ApplyAttributes(cell.DrawableImage(), attributes);
            } catch (...) {
                cell.Unlock();
                throw;
            }
            cell.Unlock();
            canvas.save();
            // Must come before setTransform: the clip is in device pixels, and the painter's
            // transform is still the identity here.
            if (clip)
                canvas.setClipRect(*clip, Qt::IntersectClip);
            // The cell is drawn from its own origin, moved to its place in the layer and then
            // mapped to the device.
            canvas.setTransform(QTransform::fromTranslate(cell.X(), cell.Y()) * toDevice);
            canvas.drawImage(QRectF(0, 0, cell.Width(), cell.Height()), image, QRectF(0, 0, cell.Width(), cell.Height()));
            canvas.restore();
        }
}
