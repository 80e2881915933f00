#pragma once

#include "platform/base/Color.h"
#include "platform/base/Types.h"

#include <QFont>
#include <QPainterPath>
#include <QRegion>
#include <QTransform>
#include <cstdint>
#include <vector>

class QPainter;
class QRect;
class QSize;
class QString;

// Solid, clear and the six hatches.
enum TBrushStyle { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross,
                   bsDiagCross };
enum TBackgroundMode { bkTransparent, bkOpaque };

// The pen styles of GDI. Dashed styles apply to thin pens; clear draws nothing; inside-frame
// draws solid.
enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
// How the pen meets what is drawn: copy paints its colour, not inverts the pixels under it,
// xor combines its colour with them, not-xor inverts that combination (drawing the same shape
// twice gives the picture back either way). Not, xor and not-xor work on image targets (see
// TCanvas).
enum TPenMode { pmCopy, pmNot, pmXor, pmNotXor };

struct TPen
{
    TColor Color = Colors::clBlack;
    int Width = 1;
    TPenStyle Style = psSolid;
    TPenMode Mode = pmCopy;
};

// The point kinds of a poly-draw: a move starts a figure, lines and Bezier points (in threes)
// continue it, and CloseFigure, added to a line or Bezier point, closes it after that point.
enum TPathPointType : std::uint8_t {
    PT_CLOSEFIGURE = 1,
    PT_LINETO = 2,
    PT_BEZIERTO = 4,
    PT_MOVETO = 6,
};

// The drawing state that GDI keeps in a device context and QPainter does not: a text colour
// apart from the pen, a brush that may be clear or hatched, a pen with a style and a mode, a
// current position, the background mode and colour behind text and hatches, an open path, and
// a clip that can be saved, narrowed and given back. Text is placed by its top-left corner.
//
// Shapes take device points and are drawn as GDI draws them: lines leave out their last pixel,
// polygons fill by alternation, ellipses and arcs fit inside their box without its right and
// bottom edge. Between BeginPath and EndPath the shapes are collected in the path instead of
// drawn; StrokePath, FillPath and StrokeAndFillPath draw it and clear it. The pen modes not and
// xor are raster operations that only image targets (QImage, the raster engine) carry out, so
// temporary graphics are drawn into image back buffers. Save and Restore keep this state together with the painter's clip and transform,
// so a routine can change anything and put it all back on every path (see CanvasStateSaver).
class TCanvas
{
public:
    explicit TCanvas(QPainter &painter);

    QPainter &Painter() const { return painter; }

    QFont Font;
    TColor FontColor = Colors::clWindowText;
    TColor BrushColor = Colors::clWhite;
    TBrushStyle BrushStyle = bsSolid;
    TBackgroundMode BackgroundMode = bkOpaque;
    TColor BackgroundColor = Colors::clWhite;
    TPen Pen;
    // Where hatch patterns start, in device pixels: a pattern repeats every 8 pixels from here.
    TPoint BrushOrigin;

    QSize TextExtent(const QString &text) const;
    int TextWidth(const QString &text) const;
    int TextHeight(const QString &text) const;
    // The font's ascent, the distance from a text's top to its baseline.
    int TextAscent() const;

    // Fills with the brush; a clear brush fills nothing.
    void FillRect(const QRect &rect) const;
    // Draws the one-pixel outline of the rectangle (right and bottom edges excluded, as GDI does).
    void FrameRect(const QRect &rect, TColor color) const;
    // Draws the text with its top-left corner at (x, y) in the font colour; an opaque background
    // mode first fills the text's cell with the background colour.
    void TextOut(int x, int y, const QString &text) const;
    // TextOut clipped to the rectangle.
    void TextRect(const QRect &clip, int x, int y, const QString &text) const;

    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    TPoint PenPos() const { return penPos; }
    void Polyline(const TPoint *points, int count);
    // Several polylines in one call: counts[i] points for line i, one after another.
    void PolyPolyline(const TPoint *points, const int *counts, int lineCount);
    // Filled with the brush, outlined with the pen.
    void Polygon(const TPoint *points, int count);
    // A start point and three points per Bezier segment; other counts draw nothing.
    void PolyBezier(const TPoint *points, int count);
    // The ellipse in the box (Left, Top, Right, Bottom), filled and outlined.
    void Ellipse(const TRect &box);
    // The box without its right and bottom edge, filled and outlined.
    void Rectangle(const TRect &box);
    // The arc of the box's ellipse counter-clockwise on the screen from the ray through start
    // to the ray through end (a whole ellipse when the rays are the same).
    void Arc(const TRect &box, const TPoint &start, const TPoint &end);
    // Moves, lines and Bezier points as the types say; false (and nothing drawn or added) when
    // the types do not make a path.
    bool PolyDraw(const TPoint *points, const std::uint8_t *types, int count);

    void BeginPath();
    void EndPath();
    void AbortPath();
    bool InPath() const { return pathOpen; }
    // The path ended by EndPath (empty before).
    const QPainterPath &Path() const { return path; }
    void StrokePath();
    void FillPath();
    void StrokeAndFillPath();

    void ExcludeClipRect(const QRect &rect) const;
    void IntersectClipRect(const QRect &rect) const;
    void RemoveClip() const;

    void Save();
    void Restore();

private:
    struct State
    {
        QFont Font;
        TColor FontColor;
        TColor BrushColor;
        TBrushStyle BrushStyle;
        TBackgroundMode BackgroundMode;
        TColor BackgroundColor;
        TPen Pen;
        TPoint PenPos;
        TPoint BrushOrigin;
    };
    QRegion CurrentClip() const;
    // Adds the shape to the open path, or draws it with the pen and, when filled, the brush.
    void Emit(const QPainterPath &shape, bool filled);
    void DrawPath(const QPainterPath &shape, bool stroked, bool filled) const;

    QPainter &painter;
    std::vector<State> saved;
    TPoint penPos;
    bool pathOpen = false;
    QPainterPath path;
};

// Saves the canvas for its lifetime.
class CanvasStateSaver
{
public:
    explicit CanvasStateSaver(TCanvas &canvas) : canvas(canvas) { canvas.Save(); }
    ~CanvasStateSaver() { canvas.Restore(); }
    CanvasStateSaver(const CanvasStateSaver &) = delete;
    CanvasStateSaver &operator=(const CanvasStateSaver &) = delete;

private:
    TCanvas &canvas;
};
