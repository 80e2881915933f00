#include "library/map/raster/Raster.h"

#include <QPainter>
#include <QTransform>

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

namespace {

// The mapping of the source rectangle onto the parallelogram; false when it has no inverse.
bool SourceToPoints(const QRectF &source, const TRasterPoints &points, QTransform &mapping)
{
    if (source.width() <= 0 || source.height() <= 0)
        return false;
    const QPointF xAxis = (points.UpperRight - points.UpperLeft) / source.width();
    const QPointF yAxis = (points.LowerLeft - points.UpperLeft) / source.height();
    const double determinant = xAxis.x() * yAxis.y() - xAxis.y() * yAxis.x();
    if (determinant == 0)
        return false;
    mapping = QTransform::fromTranslate(-source.left(), -source.top())
        * QTransform(xAxis.x(), xAxis.y(), yAxis.x(), yAxis.y(), points.UpperLeft.x(),
                     points.UpperLeft.y());
    return true;
}

} // namespace

void DrawRasterAtPoints(const TRaster &Raster, QPainter &Canvas, const TRasterPoints &Points,
                        const QRectF &SourceRect)
{
    QTransform mapping;
    if (Raster.Empty() || !SourceToPoints(SourceRect, Points, mapping))
        return;
    Canvas.save();
    Canvas.setRenderHint(QPainter::SmoothPixmapTransform, Raster.Smooth());
    Canvas.setTransform(mapping, true);
    Canvas.drawImage(SourceRect, Raster.Image(), SourceRect);
    Canvas.restore();
}
