/*
 * Draws images, metafiles and rasters into rectangles and parallelograms, and also faded images
 * and gradient fills. For a parallelogram, a bitmap or metafile is stretched over a 1000-unit
 * square that a world transform maps onto the corners, while a raster is given its corner points
 * directly. Quality numbers become stretch modes, which here only switch the painter's
 * smooth-pixmap hint. The small helpers that set a mode or a scale leave saving the painter to
 * their caller.
 */
#include "library/controls/drawing/ImageDrawing.h"

#include "library/core/geometry/GeometryTypes.h"
#include "library/map/raster/Raster.h"
#include "platform/ui/drawing/Metafile.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr double UnitSquare = 1000;

bool SamePoint(QPointF a, QPointF b)
{
    return SameDoublePoint(TDoublePoint{a.x(), a.y()}, TDoublePoint{b.x(), b.y()});
}

// Draws the painting, which fills the unit square (0, 0, 1000, 1000), into the parallelogram.
template<typename Paint>
void PaintInParallelogram(QPainter &canvas, const TParallelogram &corners, int quality, int width, int height,
                          Paint paint)
{
    if (width < 1 || height <= 0)
        return;
    // On success the painter has been saved, and the restore at the end undoes both the mapping
    // and the stretch mode. A return added between the two would leave the painter's save stack
    // unbalanced.
    if (!MapUnitSquare(canvas, corners.TopLeft, corners.BottomLeft, UnitSquare, corners.BottomRight))
        return;
    if (quality != -1) {
        // The scale is the drawn length per source pixel, taken along the left and bottom edges,
        // and the larger one counts. A 100 x 50 image on a bottom edge of 300 and a left edge of
        // 50 gives 3.
        const double scale = std::max(QLineF(corners.TopLeft, corners.BottomLeft).length() / height,
                                      QLineF(corners.BottomLeft, corners.BottomRight).length() / width);
        ApplyStretchMode(canvas, ChooseStretchMode(quality, width, height, scale));
    }
    paint(QRect(0, 0, int(UnitSquare), int(UnitSquare)));
    canvas.restore();
}

} // namespace

TStretchMode ChooseStretchMode(int Quality, int Width, int Height, double Scale)
{
    if (Quality < 0 || Quality > 3)
        return smNone;
    // The product is taken in 64 bits because two large int sizes could overflow. Both tests are
    // strict, so an image of exactly 4096 x 4096 at scale 256 still gets its quality's mode.
    if (std::int64_t(Width) * Height > std::int64_t(4096) * 4096 || Scale > 256)
        return COLORONCOLOR;
    // Quality is the index, so the order of the entries matters; the range check above keeps it
    // inside the table.
    constexpr TStretchMode modes[] = {COLORONCOLOR, BLACKONWHITE, WHITEONBLACK, HALFTONE};
    return modes[Quality];
}

void ApplyStretchMode(QPainter &Painter, TStretchMode Mode)
{
    // HALFTONE alone turns smoothing on. The other three modes all turn it off, so they draw alike
    // here.
    if (Mode != smNone)
        Painter.setRenderHint(QPainter::SmoothPixmapTransform, Mode == HALFTONE);
}

bool MapUnitSquare(QPainter &Painter, QPointF Origin, QPointF YCorner, double Unit, QPointF XCorner)
{
    if (SamePoint(Origin, YCorner) || SamePoint(Origin, XCorner) || SamePoint(YCorner, XCorner) || Unit == 0)
        return false;
    // The first pair is the step for one unit of x, the second for one unit of y, and the last is
    // the shift. Origin (10, 10), YCorner (10, 60), XCorner (110, 60) and Unit 1000 give steps
    // (0.1, 0) and (0, 0.05), so (1000, 1000) lands on (110, 60).
    const QTransform mapping((XCorner.x() - YCorner.x()) / Unit, (XCorner.y() - YCorner.y()) / Unit,
                             (YCorner.x() - Origin.x()) / Unit, (YCorner.y() - Origin.y()) / Unit, Origin.x(),
                             Origin.y());
    // A zero determinant flattens the square onto a line: nothing could be drawn, and the
    // mapping has no inverse.
    if (mapping.determinant() == 0 || !std::isfinite(mapping.determinant()))
        return false;
    Painter.save();
    // Qt applies the left factor first: points go through the mapping and then through the
    // transform the painter already had. Swapping the factors would place the corners in the wrong
    // coordinates.
    Painter.setWorldTransform(Painter.worldTransform() * mapping);
    return true;
}

void ScaleWorld(QPainter &Painter, double ScaleY, double ScaleX)
{
    // This function takes y before x, while QPainter::scale takes x first.
    Painter.scale(ScaleX, ScaleY);
}

void DrawGraphicInParallelogram(QPainter &Canvas, const TParallelogram &Corners, const QImage &Graphic,
                                int Quality)
{
    if (Graphic.isNull())
        return;
    PaintInParallelogram(Canvas, Corners, Quality, Graphic.width(), Graphic.height(), [&](const QRect &target) {
        // The stretch mode is already chosen; 255 keeps it.
        StretchBitmapToCanvas(target, Graphic, Canvas, 255);
    });
}

void DrawGraphicInParallelogram(QPainter &Canvas, const TParallelogram &Corners, const TMetafile &Graphic,
                                int Quality, bool TextAsOutlines)
{
    if (!Graphic.Drawable())
        return;
    // The stretch mode is chosen from the real edge lengths before the callback runs, so the plain
    // replay passes -1 to keep it.
    PaintInParallelogram(Canvas, Corners, Quality, Graphic.Width(), Graphic.Height(), [&](const QRect &target) {
        if (TextAsOutlines)
            ReplayMetafileTextAsOutlines(Canvas, target, Graphic);
        else
            ReplayMetafile(Canvas, target, Graphic, -1);
    });
}

void DrawGraphicInParallelogram(QPainter &Canvas, const TParallelogram &Corners, TRaster &Graphic, int Quality)
{
    if (Graphic.Empty() || Graphic.Width() < 1 || Graphic.Height() <= 0)
        return;
    // Smoothing is set on the caller's own raster and stays set after the drawing.
    Graphic.SetSmooth(Quality == 3);
    const QPointF topRight = Corners.TopRight();
    TRasterPoints points;
    // The points go in as top-left, top-right, bottom-left, so the top-right corner is worked out
    // first. Corners (0, 0), (0, 50) and (100, 50) give (100, 0).
    SetRasterPoints(points, float(Corners.TopLeft.x()), float(Corners.TopLeft.y()), float(topRight.x()),
                    float(topRight.y()), float(Corners.BottomLeft.x()), float(Corners.BottomLeft.y()));
    DrawRasterAtPoints(Graphic, Canvas, points, MakeRect(0, 0, float(Graphic.Width()), float(Graphic.Height())));
}

bool ReplayMetafile(QPainter &Painter, const QRect &Rect, const TMetafile &Metafile, int Quality)
{
    if (!Metafile.Drawable() || Rect.isEmpty())
        return false;
    const double scaleX = double(Rect.width()) / Metafile.Width();
    const double scaleY = double(Rect.height()) / Metafile.Height();
    Painter.save();
    if (Quality != -1) {
        const QTransform world = Painter.worldTransform();
        // The painter's own magnification counts too: a metafile doubled to fill Rect under a
        // world scale of 3 gives 6.
        const double scale = std::max(scaleX, scaleY) * std::max(world.m11(), world.m22());
        ApplyStretchMode(Painter, ChooseStretchMode(Quality, Metafile.Width(), Metafile.Height(), scale));
    }
    // The later call acts on the picture first, so it is scaled about its own origin and then
    // moved to Rect. In the other order the offset would be scaled as well.
    Painter.translate(Rect.topLeft());
    Painter.scale(scaleX, scaleY);
    Painter.drawPicture(0, 0, Metafile.Picture());
    Painter.restore();
    return true;
}

bool StretchBitmapClipped(const QRect &Rect, const QImage &Bitmap, QPainter &Painter, int Quality, bool NoClip,
                          QPainter::CompositionMode RasterOp, const QRect &ClipRect)
{
    if (Rect.isEmpty() || Bitmap.isNull())
        return false;
    const QRect target = NoClip ? Rect : Rect & ClipRect;
    if (target.isEmpty())
        return false;
    // The smoothing hint, clip and composition mode set below last only until the restore.
    Painter.save();
    if (Quality != 255) {
        const double scale = std::max(double(Bitmap.width()) / Rect.width(), double(Bitmap.height()) / Rect.height());
        ApplyStretchMode(Painter, ChooseStretchMode(Quality, Bitmap.width(), Bitmap.height(), scale));
    }
    // The whole bitmap is laid over Rect and the painter's clip cuts it, so enlarged pixels keep
    // their places and widths at the clip's edges.
    Painter.setClipRect(target, Qt::IntersectClip);
    Painter.setCompositionMode(RasterOp);
    Painter.drawImage(Rect, Bitmap);
    Painter.restore();
    return true;
}

bool StretchBitmapToCanvas(const QRect &Rect, const QImage &Bitmap, QPainter &Canvas, int Quality)
{
    // An unclipped painter reports an empty clip rectangle, which would suppress the drawing, so
    // Rect stands in for it. With a clip, the bounding box is rounded outwards; the painter's
    // exact clip still applies, because the new one is intersected with it.
    const bool noClip = !Canvas.hasClipping();
    return StretchBitmapClipped(Rect, Bitmap, Canvas, Quality, noClip, Canvas.compositionMode(),
                                noClip ? Rect : Canvas.clipBoundingRect().toAlignedRect());
}

void DrawImageAlpha(QPainter &Canvas, int X, int Y, int Opacity, const QImage &Image, int Height, int Width)
{
    if (Image.isNull())
        return;
    const QRect target(X, Y, Width, Height);
    // Full opacity at the original size draws the image untouched, with its partial alpha kept.
    // The path below replaces the alpha of every pixel that is not fully transparent.
    if (Opacity == EnabledImageOpacity && target.size() == Image.size()) {
        Canvas.drawImage(target.topLeft(), Image);
        return;
    }
    const int opacity = std::clamp(Opacity, 0, 255);
    // Works on a converted copy, so the caller's image is unchanged and each pixel is a 32-bit
    // QRgb, as the cast below requires.
    QImage faded = Image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < faded.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(faded.scanLine(y));
        for (int x = 0; x < faded.width(); ++x) {
            // Fully transparent pixels must be skipped, or they would receive the new alpha and
            // show their hidden colour.
            if (qAlpha(line[x]) == 0) {
                line[x] = 0;
                continue;
            }
            line[x] = qRgba(qRed(line[x]), qGreen(line[x]), qBlue(line[x]), opacity);
        }
    }
    Canvas.save();
    // This is the second fading: opacity 128 gives 0.502 here and 0.502 in the pixels, about 0.25
    // together.
    Canvas.setOpacity(opacity / 255.0);
    Canvas.drawImage(target, faded);
    Canvas.restore();
}

void DrawImageListImage(QPainter &Canvas, int X, int Y, const QImage &Image, bool Enabled)
{
    // DrawImageAlpha takes the height before the width.
    DrawImageAlpha(Canvas, X, Y, Enabled ? EnabledImageOpacity : DisabledImageOpacity, Image, Image.height(),
                   Image.width());
}

void GradientFillRect(QPainter &Canvas, TColor Color1, TColor Color2, TGradientDirection Direction,
                      const QRect &Rect)
{
    if (Rect.isEmpty())
        return;
    // The gradient ends one past the last pixel, as QRect::right() would be one short: x 10 and
    // width 100 end at 110. The other coordinate stays at the start's, so the colour changes along
    // one axis only.
    const QPointF end = Direction == gdHorizontal ? QPointF(Rect.x() + Rect.width(), Rect.y())
                                                  : QPointF(Rect.x(), Rect.y() + Rect.height());
    QLinearGradient gradient(Rect.topLeft(), end);
    gradient.setColorAt(0, ColorToQColor(Color1));
    gradient.setColorAt(1, ColorToQColor(Color2));
    Canvas.fillRect(Rect, gradient);
}
