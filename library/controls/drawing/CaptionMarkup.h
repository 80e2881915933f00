#pragma once

#include "platform/base/Color.h"
#include "platform/ui/drawing/Alignment.h"

#include <QRect>
#include <QSize>
#include <QString>

class QFont;
class QPainter;
class TCanvas;

// How a caption is drawn: with the "$" markup (see MarkupEscapes.h), with the markup and an
// ending "…" when too wide, or as plain text drawn whole, with an end ellipsis or with a path
// ellipsis.
enum TTextLabelStyle {
    tlsFormatted,
    tlsFormattedEndEllipsis,
    tlsSimple,
    tlsSimpleEndEllipsis,
    tlsSimplePathEllipsis
};

inline bool IsFormattedStyle(TTextLabelStyle style)
{
    return style == tlsFormatted || style == tlsFormattedEndEllipsis;
}

// The size of the marked-up text (widest line, total height) as it would be drawn from x 0 in
// an unbounded rectangle. Without a Font the canvas font is used. The offsets move superscripts
// up and subscripts down; controls use 2 for both.
QSize GetFormattedTextExtent(TCanvas &Canvas, const QString &Text, bool ShowAccelChar, const QFont *Font,
                             int TopIndexOffset, int BottomIndexOffset);

// Draws the marked-up text in Rect. A canvas brush that is not clear fills Rect first. Lines
// are separated by CR (LF is dropped); a U+0001 at the start of a line moves it a pixel down.
// Only a left-aligned text gets the end ellipsis, and only when it is wider than Rect. A
// disabled text is drawn in the grey-text colour and ignores colour escapes. The canvas state
// is restored afterwards.
void DrawFormattedText(TCanvas &Canvas, const QString &Text, const QRect &Rect, TAlignment Alignment,
                       bool EndEllipsis, bool Enabled, bool ShowAccelChar, const QFont *Font,
                       int TopIndexOffset, int BottomIndexOffset);

// The same measuring and drawing on a painter with a font of its own, as drawing surfaces that
// work in pixels use it: the font's size is taken as pixels, the text starts in TextColor, a
// colour letter outside the table gives black, and nothing is filled behind the text.
QSize GetFormattedTextExtentGP(QPainter &Graphics, const QFont &GPFont, const QString &Text, bool ShowAccelChar,
                               int TopIndexOffset, int BottomIndexOffset);
void DrawFormattedTextGP(QPainter &Graphics, const QFont &GPFont, TColor TextColor, const QString &Text,
                         const QRect &Rect, TAlignment Alignment, bool EndEllipsis, bool Enabled,
                         bool ShowAccelChar, int TopIndexOffset, int BottomIndexOffset);

// The caption's size in the given style with the canvas font. Plain styles measure from Rect.
// Never fails: a failure leaves what was computed.
QSize GetCaptionExtent(const QString &Caption, TTextLabelStyle Style, TCanvas &Canvas, const QRect &Rect,
                       TAlignment Alignment, bool ShowAccelChar, int TopIndexOffset, int BottomIndexOffset);

// Fills Rect with the canvas brush (unless Transparent), clears the brush, makes the
// background mode transparent and draws the caption in the given style.
void DrawCaption(const QString &Caption, TTextLabelStyle Style, TCanvas &Canvas, const QRect &Rect,
                 TAlignment Alignment, bool Enabled, bool ShowAccelChar, int TopIndexOffset,
                 int BottomIndexOffset, bool Transparent);
