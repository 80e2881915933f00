#pragma once

#include <QImage>
#include <QPointF>
#include <QRectF>

class QPainter;

// The library's raster image: an image with its smooth-drawing switch, which its own drawing
// reads to choose between smooth and fast resampling.
class TRaster
{
public:
    TRaster() = default;
    explicit TRaster(QImage image) : image(std::move(image)) {}

    int Width() const { return image.width(); }
    int Height() const { return image.height(); }
    bool Empty() const { return image.isNull(); }
    const QImage &Image() const { return image; }

    bool Smooth() const { return smooth; }
    void SetSmooth(bool value) { smooth = value; }

private:
    QImage image;
    bool smooth = false;
};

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

// Draws the raster so that SourceRect lands on the parallelogram of the three points. A
// degenerate parallelogram or source draws nothing; failures inside are swallowed.
void DrawRasterAtPoints(const TRaster &Raster, QPainter &Canvas, const TRasterPoints &Points,
                        const QRectF &SourceRect);
