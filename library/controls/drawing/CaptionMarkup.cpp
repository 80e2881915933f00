/*
 * Measures and draws captions, either with "$" markup or as plain text. Marked-up text goes
 * through DrawFormattedLines, which splits it into lines and gives each to a new LineDrawer;
 * measuring and drawing run the same code and differ in the Draw flag, so their widths agree.
 * DrawAlignedLines therefore measures first, derives the start position from the width and then
 * draws. Plain styles go through DrawSimpleText instead, and GetCaptionExtent and DrawCaption
 * choose between the two by style. The GP functions wrap a painter in a canvas of their own and
 * join the same path.
 */
#include "library/controls/drawing/CaptionMarkup.h"

#include "library/controls/drawing/MarkupEscapes.h"
#include "platform/ui/drawing/Canvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// The right edge of a rectangle, just outside it.
int RightEdge(const QRect &rect)
{
    return rect.x() + rect.width();
}

// Large enough that no real text reaches its edge, yet small enough that adding a position to the
// width stays within an int.
const QRect &UnboundedRect()
{
    static const QRect rect(0, 0, 1 << 29, 1 << 29);
    return rect;
}

// The options of one measuring or drawing pass. LineDrawer keeps a reference to it, so it has to
// outlive the drawer.
struct LinesRequest
{
    TCanvas &Canvas;
    QFont Font;
    bool Draw = false;
    bool EndEllipsis = false;
    bool Enabled = true;
    bool ShowAccelChar = false;
    int TopIndexOffset = 2;
    int BottomIndexOffset = 2;
    // The colour of a colour letter outside the table; the line's starting colour when empty.
    std::optional<TColor> OtherLetterColor;
};

// The rest of the font is kept; the family name is compared without regard to case.
QFont WorkingFont(const QFont &font)
{
    QFont working = font;
    if (working.family().compare(QLatin1String("MS Sans Serif"), Qt::CaseInsensitive) == 0)
        working.setFamily(QStringLiteral("Microsoft Sans Serif"));
    return working;
}

// A font sized in pixels reports a point size of -1, so its pixel size is reduced instead.
QFont OnePointSmaller(QFont font)
{
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() - 1);
    else
        font.setPixelSize(font.pixelSize() - 1);
    return font;
}

// Draws or measures one line of marked-up text. Text between escapes collects in a pending
// run, which is drawn character by character in the current font, colour and position when an
// escape changes any of them.
class LineDrawer
{
public:
    // The font and the starting colour are taken afresh for each line, so style and colour escapes
    // do not carry over a CR.
    LineDrawer(const LinesRequest &request, const QRect &rect, int startX)
        : request(request), canvas(request.Canvas), rect(rect), startX(startX), x(startX),
          font(WorkingFont(request.Font)),
          startColor(canvas.FontColor), color(request.Enabled ? startColor : Colors::clGrayText)
    {
    }

    // Runs once per drawer, since x and the styles are left where the line ended. The result is
    // the width used plus one and the line's height.
    QSize Run(const QString &line)
    {
        CanvasStateSaver saver(canvas);
        canvas.Font = font;
        const int height = canvas.TextHeight(QStringLiteral("Gg")) + std::max(0, request.BottomIndexOffset - 2)
            + std::max(0, request.TopIndexOffset - 2);
        // Room kept free at the right for the ellipsis; DrawRun stops short of it.
        reserve = request.EndEllipsis ? canvas.TextWidth(QStringLiteral("\u2026")) + 10 : 0;
        int position = 0;
        // x moves when a run is drawn, not when text is collected, so this test can lag behind;
        // DrawRun checks each character again. The loop advances past an escape by its Length,
        // which therefore has to be at least 1.
        while (x + reserve < RightEdge(rect) && position < line.size() && !overflow) {
            const int dollar = line.indexOf(u'$', position);
            if (dollar < 0) {
                pending += line.mid(position);
                position = int(line.size());
                break;
            }
            pending += line.mid(position, dollar - position);
            const MarkupEscape escape = ReadMarkupEscape(line, dollar);
            Apply(escape);
            position = dollar + escape.Length;
        }
        Flush();
        // Text was left over, either unread or stopped by the reserve. The reserve and the
        // overflow mark are cleared first, as DrawRun would otherwise refuse the ellipsis. It
        // takes the colour and style in force at the cut.
        if (request.EndEllipsis && (position < line.size() || overflow)) {
            reserve = 0;
            overflow = false;
            place = IndexPosition::Normal;
            DrawRun(QStringLiteral("\u2026"));
        }
        return QSize(x - startX + 1, height);
    }

private:
    void Apply(const MarkupEscape &escape)
    {
        switch (escape.Kind) {
        case EscapeKind::Nothing:
        case EscapeKind::Accelerator:
            break;
        case EscapeKind::Symbol:
            pending += escape.Drawn;
            break;
        case EscapeKind::IndexDigit:
            DrawIndexDigit(escape);
            break;
        case EscapeKind::Position:
            // A repeated position must not flush, because each drawn run adds a pixel and the text
            // would become wider.
            if (escape.Position != place) {
                Flush();
                place = escape.Position;
            }
            break;
        case EscapeKind::Gap:
            Flush();
            x += 1;
            break;
        case EscapeKind::Color:
            // The flush happens for disabled text too, though the colour is then ignored: it keeps
            // the runs, and with them the width, the same as in the enabled text.
            Flush();
            if (request.Enabled)
                color = escape.UseStartColor ? request.OtherLetterColor.value_or(startColor) : escape.Color;
            break;
        case EscapeKind::StyleOn:
        case EscapeKind::StyleOff:
            Flush();
            SetStyle(escape.Style, escape.Kind == EscapeKind::StyleOn);
            break;
        }
    }

    // Inside its own stretch the digit joins the run; elsewhere it is drawn at once in its
    // position ("$1" as "-1"), and the position is normal afterwards.
    void DrawIndexDigit(const MarkupEscape &escape)
    {
        if (escape.Position == place) {
            pending += escape.Drawn;
            return;
        }
        // The text collected so far still belongs to the old position, so it is drawn before place
        // changes.
        Flush();
        place = escape.Position;
        pending = escape.Drawn == QLatin1String("1") ? QStringLiteral("-1") : escape.Drawn;
        Flush();
        place = IndexPosition::Normal;
    }

    // Affects the runs drawn from now on; the caller has to flush the earlier text first.
    void SetStyle(QChar letter, bool on)
    {
        switch (letter.unicode()) {
        case u'b': font.setBold(on); break;
        case u'i': font.setItalic(on); break;
        case u'u': font.setUnderline(on); break;
        case u's': font.setStrikeOut(on); break;
        default: break;
        }
    }

    // Draws the pending run. With accelerators shown, the first "&" of the run is removed and
    // the character after it is drawn once more, underlined, over itself.
    void Flush()
    {
        QString run = pending;
        pending.clear();
        const int ampersand = request.ShowAccelChar ? int(run.indexOf(u'&')) : -1;
        if (ampersand < 0) {
            DrawRun(run);
            return;
        }
        run.remove(ampersand, 1);
        DrawRun(run);
        // What follows the removed "&" starts with the accelerator character. When the "&" was
        // last in the run, nothing is left to underline.
        const QString after = run.mid(ampersand);
        if (after.isEmpty())
            return;
        const int savedX = x;
        const QFont savedFont = font;
        canvas.Font = RunFont();
        // Goes back over the pixel that DrawRun added and the width of the rest. For "A&BC" with
        // widths 6, 7 and 8 from 0, x is 22 after the run, and 22 - 1 - 15 = 6 is where "B"
        // stands. After an overflow DrawRun returns at once, so no stray character appears.
        x = x - 1 - RunWidth(after);
        font.setUnderline(true);
        DrawRun(after.left(CharacterLength(after, 0)));
        // The second drawing moved x and set the underline; both are put back so that the next run
        // follows the whole text.
        font = savedFont;
        x = savedX;
    }

    // A surrogate pair counts as one character of two units, so it is not torn apart; a lone high
    // surrogate at the end counts as one.
    static int CharacterLength(const QString &text, int at)
    {
        return text[at].isHighSurrogate() && at + 1 < text.size() ? 2 : 1;
    }

    // The width of a run as DrawRun measures it, character by character.
    int RunWidth(const QString &run) const
    {
        int width = 0;
        for (int at = 0; at < run.size(); at += CharacterLength(run, at))
            width += canvas.TextWidth(run.mid(at, CharacterLength(run, at)));
        return width;
    }

    // Raised and lowered text is set one size smaller. The font member itself stays unchanged, so
    // normal text returns to full size.
    QFont RunFont() const
    {
        return place == IndexPosition::Normal ? font : OnePointSmaller(font);
    }

    // Superscripts come out 2 pixels above the line's top whatever the offset, and a larger top
    // offset pushes the other text down instead. Offsets 4 and 3 give -2 for superscript, 2 for
    // normal and 5 for subscript; 2 and 2 give -2, 0 and 2.
    int VerticalOffset() const
    {
        const int base = request.TopIndexOffset - 2;
        switch (place) {
        case IndexPosition::Superscript: return base - request.TopIndexOffset;
        case IndexPosition::Subscript: return base + request.BottomIndexOffset;
        case IndexPosition::Normal: break;
        }
        return base;
    }

    // Advances x alike whether it draws or measures. Once a character finds no room, overflow
    // stops this and later runs of the line.
    void DrawRun(const QString &run)
    {
        if (run.isEmpty() || overflow)
            return;
        canvas.Font = RunFont();
        canvas.FontColor = color;
        const int y = rect.top() + VerticalOffset();
        for (int at = 0; at < run.size();) {
            const QString character = run.mid(at, CharacterLength(run, at));
            at += int(character.size());
            // Tests where the character starts, not where it ends, so the last one may reach past
            // the limit.
            if (x + reserve >= RightEdge(rect)) {
                overflow = true;
                return;
            }
            if (request.Draw)
                canvas.TextRect(rect, x, y, character);
            x += canvas.TextWidth(character);
        }
        // A finished run is followed by one pixel of space; Flush relies on this when it steps
        // back to the accelerator.
        x += 1;
    }

    const LinesRequest &request;
    TCanvas &canvas;
    const QRect rect;
    const int startX;
    int x;
    QFont font;
    const TColor startColor;
    TColor color;
    QString pending;
    IndexPosition place = IndexPosition::Normal;
    bool overflow = false;
    int reserve = 0;
};

// Lines all start at the same x and are stacked from the top of rect. The size is the widest line
// by the total height, and 0 by 0 for empty text.
QSize DrawFormattedLines(const LinesRequest &request, QString text, const QRect &rect, int x)
{
    text.remove(u'\n');
    QSize size(0, 0);
    int top = rect.top();
    int position = 0;
    while (position < text.size()) {
        // A CR ends a line, so one at the very end adds no further line, while two in a row give
        // an empty line of normal height.
        int end = int(text.indexOf(u'\r', position));
        if (end < 0)
            end = int(text.size());
        QString line = text.mid(position, end - position);
        position = end + 1;
        int shifts = 0;
        while (shifts < line.size() && line[shifts] == QChar(1))
            ++shifts;
        line.remove(0, shifts);
        // The shift moves this line and those below it, and so counts in the total height.
        size.rheight() += shifts;
        top += shifts;
        // Below the bottom of rect the line rectangle is kept one pixel high, so it does not
        // become invalid.
        const QRect lineRect(QPoint(rect.left(), top), QPoint(rect.right(), std::max(top, rect.bottom())));
        const QSize lineSize = LineDrawer(request, lineRect, x).Run(line);
        size.setWidth(std::max(size.width(), lineSize.width()));
        size.rheight() += lineSize.height();
        top += lineSize.height();
    }
    return size;
}

// The plain styles through the platform's text drawing: lines broken at CR and LF, tabs
// expanded, "&" marking an accelerator when shown. Measuring returns the text's rectangle
// from Rect's top-left corner; the size is that of the rectangle after the call, 2 wider.
QSize DrawSimpleText(TCanvas &canvas, const QString &caption, const QRect &rect, TAlignment alignment,
                     TTextLabelStyle style, bool enabled, bool showAccelChar, bool measure)
{
    int flags = Qt::TextExpandTabs | (showAccelChar ? Qt::TextShowMnemonic : 0);
    flags |= alignment == taRightJustify ? Qt::AlignRight : alignment == taCenter ? Qt::AlignHCenter : Qt::AlignLeft;
    const QFontMetrics metrics(canvas.Font, canvas.Painter().device());
    if (measure) {
        // Measured in a nearly boundless rectangle, so the ellipsis styles give the size of the
        // uncut text.
        const QRect bounds = metrics.boundingRect(QRect(rect.topLeft(), QSize(1 << 29, 1 << 29)),
                                                  flags | Qt::AlignLeft | Qt::AlignTop, caption);
        return QSize(bounds.width() + 2, bounds.height());
    }
    QStringList lines = QString(caption).replace(QLatin1String("\r\n"), QLatin1String("\n")).split(u'\n');
    for (QString &line : lines) {
        if (style == tlsSimpleEndEllipsis)
            line = metrics.elidedText(line, Qt::ElideRight, rect.width(), flags);
        else if (style == tlsSimplePathEllipsis && metrics.horizontalAdvance(line) > rect.width()) {
            // The part from the last separator on is kept whole and the folder part is shortened
            // to the room left: "C:\Data\Reports\june.txt" may become "C:\Da…\june.txt". Without a
            // separator the tail is empty and the line is cut at its end.
            const int separator = int(std::max(line.lastIndexOf(u'\\'), line.lastIndexOf(u'/')));
            const QString tail = separator < 0 ? QString() : line.mid(separator);
            const int room = rect.width() - metrics.horizontalAdvance(tail);
            line = metrics.elidedText(line.left(line.size() - tail.size()), Qt::ElideRight, std::max(room, 0), flags)
                + tail;
        }
    }
    const QString text = lines.join(u'\n');
    QPainter &painter = canvas.Painter();
    painter.save();
    painter.setFont(canvas.Font);
    if (enabled) {
        painter.setPen(ColorToQColor(canvas.FontColor));
        painter.drawText(rect, flags, text);
    } else {
        // Disabled text looks engraved: a light copy one pixel down and to the right, then the
        // dark text. The order matters, as the dark text has to lie on top.
        painter.setPen(ColorToQColor(Colors::clBtnHighlight));
        painter.drawText(rect.translated(1, 1), flags, text);
        painter.setPen(ColorToQColor(Colors::clBtnShadow));
        painter.drawText(rect, flags, text);
    }
    painter.restore();
    return QSize(rect.width() + 2, rect.height());
}

// The result is a measuring request for enabled text; callers that draw set the other fields
// themselves.
LinesRequest MakeRequest(TCanvas &canvas, const QFont &font, bool showAccelChar, int topIndexOffset,
                         int bottomIndexOffset)
{
    LinesRequest request{canvas, font};
    request.ShowAccelChar = showAccelChar;
    request.TopIndexOffset = topIndexOffset;
    request.BottomIndexOffset = bottomIndexOffset;
    return request;
}

// Draws all lines in Rect from the start that the alignment and the measured width give; only a
// left-aligned text wider than Rect gets the end ellipsis.
void DrawAlignedLines(LinesRequest request, const QString &text, const QRect &rect, TAlignment alignment,
                      bool endEllipsis)
{
    // This pass has to come before Draw and EndEllipsis are set, or it would paint the text or
    // measure the shortened one.
    const int width = DrawFormattedLines(request, text, UnboundedRect(), 0).width();
    request.Draw = true;
    int x = rect.left();
    switch (alignment) {
    case taLeftJustify:
        request.EndEllipsis = endEllipsis && width > rect.width();
        break;
    case taRightJustify:
        // The block is placed by its widest line; shorter lines begin at the same x and are not
        // aligned singly. Text wider than rect starts at the left edge and is cut at the right.
        x = std::max(rect.left(), RightEdge(rect) - width - 1);
        break;
    case taCenter:
        // In a rectangle from 0 to 100 a text measured as 15 starts at 50 - 7 = 43.
        x = std::max(rect.left(), (rect.left() + RightEdge(rect)) / 2 - width / 2);
        break;
    }
    DrawFormattedLines(request, text, rect, x);
}

// The font of the pixel forms (the names ending in GP): its size is taken as pixels.
QFont PixelSizedFont(const QFont &font)
{
    // The number of points is used as the number of pixels, without regard to the resolution: 8.25
    // points become 8 pixels. A font already sized in pixels is left as it is.
    QFont sized = font;
    if (font.pixelSize() <= 0)
        sized.setPixelSize(std::max(1, int(std::lround(font.pointSizeF()))));
    return sized;
}

} // namespace

QSize GetFormattedTextExtent(TCanvas &Canvas, const QString &Text, bool ShowAccelChar, const QFont *Font,
                             int TopIndexOffset, int BottomIndexOffset)
{
    const LinesRequest request =
        MakeRequest(Canvas, Font ? *Font : Canvas.Font, ShowAccelChar, TopIndexOffset, BottomIndexOffset);
    return DrawFormattedLines(request, Text, UnboundedRect(), 0);
}

void DrawFormattedText(TCanvas &Canvas, const QString &Text, const QRect &Rect, TAlignment Alignment,
                       bool EndEllipsis, bool Enabled, bool ShowAccelChar, const QFont *Font,
                       int TopIndexOffset, int BottomIndexOffset)
{
    CanvasStateSaver saver(Canvas);
    // The fill has to come before the brush is cleared. The clear brush then keeps the characters
    // from painting a background over their neighbours.
    if (Canvas.BrushStyle != bsClear)
        Canvas.FillRect(Rect);
    Canvas.BrushStyle = bsClear;
    LinesRequest request =
        MakeRequest(Canvas, Font ? *Font : Canvas.Font, ShowAccelChar, TopIndexOffset, BottomIndexOffset);
    request.Enabled = Enabled;
    DrawAlignedLines(request, Text, Rect, Alignment, EndEllipsis);
}

QSize GetFormattedTextExtentGP(QPainter &Graphics, const QFont &GPFont, const QString &Text, bool ShowAccelChar,
                               int TopIndexOffset, int BottomIndexOffset)
{
    // Colours do not affect the size, so none are set for measuring.
    TCanvas canvas(Graphics);
    return DrawFormattedLines(
        MakeRequest(canvas, PixelSizedFont(GPFont), ShowAccelChar, TopIndexOffset, BottomIndexOffset), Text,
        UnboundedRect(), 0);
}

void DrawFormattedTextGP(QPainter &Graphics, const QFont &GPFont, TColor TextColor, const QString &Text,
                         const QRect &Rect, TAlignment Alignment, bool EndEllipsis, bool Enabled,
                         bool ShowAccelChar, int TopIndexOffset, int BottomIndexOffset)
{
    TCanvas canvas(Graphics);
    canvas.FontColor = TextColor;
    canvas.BrushStyle = bsClear;
    canvas.BackgroundMode = bkTransparent;
    LinesRequest request =
        MakeRequest(canvas, PixelSizedFont(GPFont), ShowAccelChar, TopIndexOffset, BottomIndexOffset);
    request.Enabled = Enabled;
    request.OtherLetterColor = Colors::clBlack;
    DrawAlignedLines(request, Text, Rect, Alignment, EndEllipsis);
}

QSize GetCaptionExtent(const QString &Caption, TTextLabelStyle Style, TCanvas &Canvas, const QRect &Rect,
                       TAlignment Alignment, bool ShowAccelChar, int TopIndexOffset, int BottomIndexOffset)
{
    // The formatted styles measure without Rect and Alignment. Any exception on the way gives a
    // size of 0 by 0.
    try {
        if (IsFormattedStyle(Style))
            return GetFormattedTextExtent(Canvas, Caption, ShowAccelChar, nullptr, TopIndexOffset, BottomIndexOffset);
        return DrawSimpleText(Canvas, Caption, Rect, Alignment, Style, true, ShowAccelChar, true);
    } catch (...) {
        return QSize(0, 0);
    }
}

void DrawCaption(const QString &Caption, TTextLabelStyle Style, TCanvas &Canvas, const QRect &Rect,
                 TAlignment Alignment, bool Enabled, bool ShowAccelChar, int TopIndexOffset,
                 int BottomIndexOffset, bool Transparent)
{
    // Filled with the brush colour whatever the brush style is. The brush is cleared right after,
    // so DrawFormattedText does not fill a second time, also when Transparent asks for no fill.
    // Both canvas settings stay changed for the caller.
    if (!Transparent)
        Canvas.Painter().fillRect(Rect, ColorToQColor(Canvas.BrushColor));
    Canvas.BrushStyle = bsClear;
    Canvas.BackgroundMode = bkTransparent;
    if (IsFormattedStyle(Style))
        DrawFormattedText(Canvas, Caption, Rect, Alignment, Style == tlsFormattedEndEllipsis, Enabled,
                          ShowAccelChar, nullptr, TopIndexOffset, BottomIndexOffset);
    else
        DrawSimpleText(Canvas, Caption, Rect, Alignment, Style, Enabled, ShowAccelChar, false);
}
