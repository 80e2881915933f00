#pragma once

#include "platform/base/Color.h"

#include <QFont>
#include <QRegion>
#include <QTransform>
#include <vector>

class QPainter;
class QRect;
class QSize;
class QString;

enum TBrushStyle { bsSolid, bsClear };
enum TBackgroundMode { bkTransparent, bkOpaque };

// The drawing state that GDI keeps in a device context and QPainter does not: a text colour
// apart from the pen, a brush that may be clear, the background mode and colour behind text,
// and a clip that can be saved, narrowed and given back. Text is placed by its top-left
// corner. Save and Restore keep this state together with the painter's clip and transform,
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
    };
    QRegion CurrentClip() const;

    QPainter &painter;
    std::vector<State> saved;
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
