#pragma once

#include <QPointF>
#include <QRectF>

class QPainter;
class TRaster;

// A float rectangle with those four values.
QRectF MakeRect(float X, float Y, float Width, float Height);

// Where a raster's source rectangle lands: its upper-left, upper-right and lower-left corners.
struct TRasterPoints
{
    QPointF UpperLeft;
    QPointF UpperRight;
    QPointF LowerLeft;
};

// Stores the six coordinates in the order upper-left, upper-right, lower-left.
void SetRasterPoints(TRasterPoints &Points, float X1, float Y1, float X2, float Y2, float X3, float Y3);

// Draws the raster so that SourceRect lands on the parallelogram of the three points, with
// the raster's own colour key, gamma and smooth switch. A degenerate parallelogram or source
// draws nothing; failures inside are swallowed.
void DrawRasterAtPoints(TRaster &Raster, QPainter &Canvas, const TRasterPoints &Points, const QRectF &SourceRect);
