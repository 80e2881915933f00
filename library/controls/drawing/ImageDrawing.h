#pragma once

#include "platform/base/Color.h"

#include <QPainter>
#include <QPointF>
#include <QRect>

class QImage;
class TMetafile;
class TRaster;

// Stretch modes: how pixels are merged when an image is shrunk or enlarged. Fast modes take
// one source pixel per target pixel; HALFTONE averages (smooth resampling).
enum TStretchMode { smNone = 0, BLACKONWHITE = 1, WHITEONBLACK = 2, COLORONCOLOR = 3, HALFTONE = 4 };

// Quality 0..3 selects COLORONCOLOR, BLACKONWHITE, WHITEONBLACK or HALFTONE; other values
// select none (-1 leaves the painter's mode alone). The mode for a quality: none outside 0..3; COLORONCOLOR for an image above 4096 x 4096
// pixels or a scale above 256; otherwise the quality's mode.
TStretchMode ChooseStretchMode(int Quality, int Width, int Height, double Scale);
// Sets the painter's resampling by a stretch mode; smNone leaves it alone.
void ApplyStretchMode(QPainter &Painter, TStretchMode Mode);

// A parallelogram by three corners; the fourth (top-right) is TopLeft + BottomRight - BottomLeft.
struct TParallelogram
{
    QPointF TopLeft;
    QPointF BottomLeft;
    QPointF BottomRight;
    QPointF TopRight() const { return TopLeft + BottomRight - BottomLeft; }
};

// Saves the painter and composes into its world transform (after the transform it has) the
// mapping that sends (0, 0) to Origin, (0, Unit) to YCorner and (Unit, 0) to
// Origin + XCorner - YCorner. The caller restores the painter when done. Fails, saving
// nothing, when two of the points coincide or the mapping is degenerate.
bool MapUnitSquare(QPainter &Painter, QPointF Origin, QPointF YCorner, double Unit, QPointF XCorner);
// Composes a scaling before the world transform.
void ScaleWorld(QPainter &Painter, double ScaleY, double ScaleX);

// Draws the whole image so that it fills the parallelogram. Nothing for an empty image or a
// degenerate parallelogram. Quality as for ChooseStretchMode.
void DrawGraphicInParallelogram(QPainter &Canvas, const TParallelogram &Corners, const QImage &Graphic,
                                int Quality);
// TextAsOutlines replays the metafile's text as filled outlines.
void DrawGraphicInParallelogram(QPainter &Canvas, const TParallelogram &Corners, const TMetafile &Graphic,
                                int Quality, bool TextAsOutlines = false);
// The raster draws itself; it resamples smoothly exactly when Quality is 3.
void DrawGraphicInParallelogram(QPainter &Canvas, const TParallelogram &Corners, TRaster &Graphic, int Quality);

// Replays the metafile scaled into Rect; false for a foreign or empty metafile.
bool ReplayMetafile(QPainter &Painter, const QRect &Rect, const TMetafile &Metafile, int Quality);
// Replays the metafile scaled into Rect with every text turned into the outlines of its glyphs,
// filled with the text colour, so that text bends and scales with the drawing like any shape.
// False for a foreign or empty metafile.
bool ReplayMetafileTextAsOutlines(QPainter &Painter, const QRect &Rect, const TMetafile &Metafile);

// Stretches the bitmap into Rect, drawing only where Rect meets ClipRect (everywhere with
// NoClip), combined with what is there by RasterOp. Enlarged pixels stay whole and aligned with
// Rect also at the clip's edges. False, drawing nothing, for an empty Rect, bitmap or
// intersection. Quality 255 leaves the mode alone.
bool StretchBitmapClipped(const QRect &Rect, const QImage &Bitmap, QPainter &Painter, int Quality, bool NoClip,
                          QPainter::CompositionMode RasterOp, const QRect &ClipRect);
// StretchBitmapClipped within the painter's clip, with the painter's own composition mode.
bool StretchBitmapToCanvas(const QRect &Rect, const QImage &Bitmap, QPainter &Canvas, int Quality);

// Opacity of image-list images.
constexpr int EnabledImageOpacity = 255;
constexpr int DisabledImageOpacity = 128;

// Draws an image at (X, Y) scaled to Width x Height with the given opacity (0..255): the
// image's transparent pixels stay transparent, the others are faded by Opacity twice (their own
// alpha and the drawing's), so a disabled image ends at about a quarter of full opacity.
void DrawImageAlpha(QPainter &Canvas, int X, int Y, int Opacity, const QImage &Image, int Height, int Width);
// An image-list image at its own size, faded when disabled.
void DrawImageListImage(QPainter &Canvas, int X, int Y, const QImage &Image, bool Enabled);

// Direction of GradientFillRect.
enum TGradientDirection { gdHorizontal = 0, gdVertical = 1 };
// Fills Rect with a gradient from Color1 at its left (top) edge to Color2 at its right (bottom).
void GradientFillRect(QPainter &Canvas, TColor Color1, TColor Color2, TGradientDirection Direction,
                      const QRect &Rect);
