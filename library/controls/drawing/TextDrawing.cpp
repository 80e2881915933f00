/*
 * Measures and draws captions of one or more lines at any angle, with optional halo, outline,
 * background box, slant and mirroring. DrawRotatedText takes face and size from the canvas font
 * and hands over to DrawRotatedTextDC, which draws upright text directly and sends slanted,
 * stretched or mirrored text through a parallelogram. Both ways end in DrawTextBlock, which places
 * the lines and paints them in passes through DrawTextLine. Measures come from one large reference
 * font scaled down, so layout does not depend on the canvas. Angles are in radians,
 * counterclockwise, while device y points down.
 */
#include "library/controls/drawing/TextDrawing.h"

#include "library/controls/drawing/ImageDrawing.h"
#include "platform/ui/drawing/Canvas.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QStringList>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

// Measuring at a large size and scaling down makes the rounding of glyph widths negligible. An
// advance of 1024 here is 6 at size 12.
constexpr double ReferenceSize = 2048;

// The 96-dpi bitmap that the reference font measures on.
QPaintDevice &MeasuringDevice()
{
    static QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
    return image;
}

QFontMetricsF ReferenceMetrics(const TTextFace &face)
{
    QFont font = CreateRotatedFont(face.FaceName, face.Style, ReferenceSize, 96, AntialiasedQuality);
    return QFontMetricsF(font, &MeasuringDevice());
}

QStringList TextLines(const QString &text)
{
    QString joined = text;
    // Lines break at "\r\n" or a lone "\r"; a lone "\n" does not break.
    joined.replace(QLatin1String("\r\n"), QLatin1String("\r"));
    QStringList lines = joined.split(u'\r');
    // One closing line break adds no empty line, but a second one does: "A\r\r" is "A" and an
    // empty line. Empty text stays a single empty line.
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

int DeviceDpi(const TCanvas &canvas)
{
    const int dpi = canvas.Painter().device()->logicalDpiX();
    // DrawTextLine divides by this value, so a device that reports 0 counts as 96.
    return dpi == 0 ? 96 : dpi;
}

// The distance of each character's end from the line's start, rounded as drawn.
std::vector<double> CharacterEnds(const QString &line, const TTextFace &face, double size)
{
    // Measures ever longer beginnings of the line instead of adding up single characters, so
    // kerning is included and the rounding errors don't add up.
    const QFontMetricsF metrics = ReferenceMetrics(face);
    std::vector<double> ends;
    for (int i = 1; i <= line.size(); ++i)
        ends.push_back(std::nearbyint(metrics.horizontalAdvance(line.left(i)) * size / ReferenceSize));
    return ends;
}

// The glyphs of the line as a path, with the reference point of each character at its
// measured place and the line aligned at x 0 on the baseline.
QPainterPath LinePath(const QString &line, const QFont &font, const std::vector<double> &ends, double shift)
{
    // ends has to hold one entry for each character of the line, as CharacterEnds returns it.
    QPainterPath path;
    double start = 0;
    for (int i = 0; i < line.size(); ++i) {
        path.addText(QPointF(start - shift, 0), font, line.mid(i, 1));
        start = ends[std::size_t(i)];
    }
    return path;
}

// Places characters exactly as LinePath does, so plain text lies on top of its own halo and
// outline. The painter has to stand at the baseline point, already rotated.
void DrawLineText(QPainter &painter, const QString &line, const std::vector<double> &ends, double shift)
{
    double start = 0;
    for (int i = 0; i < line.size(); ++i) {
        painter.drawText(QPointF(start - shift, 0), line.mid(i, 1));
        start = ends[std::size_t(i)];
    }
}

// Restores the canvas's background mode on every path.
class BackgroundModeKept
{
public:
    explicit BackgroundModeKept(TCanvas &canvas) : canvas(canvas), mode(canvas.BackgroundMode) {}
    ~BackgroundModeKept() { canvas.BackgroundMode = mode; }
    // A copy would write the mode back a second time, so copying is ruled out.
    BackgroundModeKept(const BackgroundModeKept &) = delete;
    BackgroundModeKept &operator=(const BackgroundModeKept &) = delete;

private:
    TCanvas &canvas;
    TBackgroundMode mode;
};

} // namespace

// Returns a reference: assigning to it changes the halo colour of every later block whose
// HaloColor is -1.
TColor &SharedHighlightColor()
{
    static TColor color = Colors::clYellow;
    return color;
}

// The width is that of the widest line, and each line counts with the full font height, even an
// empty one. Two lines of reference height 2560 at size 16 are 2 * 2560 * 16 / 2048 = 40 high. A
// negative size measures like a positive one.
TTextBlockSize MeasureTextBlock(const QString &Text, const TTextFace &Face, double Size)
{
    if (Text.isEmpty())
        return {};
    const QFontMetricsF metrics = ReferenceMetrics(Face);
    const QStringList lines = TextLines(Text);
    double widest = 0;
    for (const QString &line : lines)
        widest = std::max(widest, metrics.horizontalAdvance(line));
    const double scale = std::abs(Size) / ReferenceSize;
    return {widest * scale, lines.size() * metrics.height() * scale};
}

double TextBlockHeight(const QString &Text, const TTextFace &Face, double Size)
{
    return MeasureTextBlock(Text, Face, Size).Height;
}

void AdjustToBaseline(QPointF &Point, const QString &Text, const TTextFace &Face, double Size, double Angle,
                      bool UseMetrics, double &Descent)
{
    // Descent is overwritten here; without UseMetrics it is the caller's input.
    if (UseMetrics)
        Descent = ReferenceMetrics(Face).descent() * std::abs(Size) / ReferenceSize;
    // Moves the point down the text's own vertical by height minus descent. At angle 0, with
    // height 20 and descent 4, d is -16 and y grows by 16.
    const double d = Descent - TextBlockHeight(Text, Face, Size);
    Point -= QPointF(std::sin(Angle) * d, std::cos(Angle) * d);
}

void DrawTextLine(TCanvas &Canvas, QPointF Point, const QString &Text, const TTextFace &Face, double Size, int DPI,
                  double Angle, TTextLineAlign HorizontalAlign, TTextLineMode Mode, int Width, TColor Color)
{
    const double deviceSize = Size * 96 / DPI;
    // Leaves early for zero and negative sizes too. Text being non-empty is also what makes
    // ends.back() valid below.
    if (Text.isEmpty() || deviceSize < 1)
        return;
    double descent = 0;
    AdjustToBaseline(Point, Text, Face, Size, Angle, true, descent);
    const std::vector<double> ends = CharacterEnds(Text, Face, Size);
    const double total = ends.back();
    const double shift = HorizontalAlign == tlaLeft ? 0 : HorizontalAlign == tlaCenter ? total / 2 : total;
    // Rounded to tenths of a degree: 0.5 radians is 28.65 degrees and becomes 28.6.
    const double degrees = std::nearbyint(Angle / std::numbers::pi * 1800) / 10;
    const QColor color = ColorToQColor(Color);

    QPainter &painter = Canvas.Painter();
    // Each placement starts from the caller's transform, not from the previous placement. The
    // restore needs a save already pending, which is why one stands before the first call; the
    // restore at the end of the function balances the last one.
    const auto placeAt = [&](QPointF offset) {
        painter.restore();
        painter.save();
        painter.translate(QPointF(std::nearbyint(Point.x()), std::nearbyint(Point.y())) + offset);
        // QPainter turns clockwise for positive angles, Angle runs the other way.
        painter.rotate(-degrees);
    };
    painter.save();
    placeAt(QPointF());
    const QFont font = CreateRotatedFont(Face.FaceName, Face.Style, deviceSize, DPI, AntialiasedQuality);
    switch (Mode) {
    case tlmPlain:
        painter.setFont(font);
        painter.setPen(color);
        DrawLineText(painter, Text, ends, shift);
        break;
    case tlmPath:
        painter.fillPath(LinePath(Text, font, ends, shift), color);
        break;
    case tlmHalo:
        if (Width == 1 && deviceSize <= 128) {
            painter.setFont(CreateRotatedFont(Face.FaceName, Face.Style, deviceSize, DPI, NonAntialiasedQuality));
            painter.setPen(color);
            for (QPointF offset : {QPointF(-1, 0), QPointF(0, -1), QPointF(1, 0), QPointF(0, 1)}) {
                placeAt(offset);
                DrawLineText(painter, Text, ends, shift);
            }
            break;
        }
        // Other halos are stroked like an outline, with the same rule for the pen width.
        [[fallthrough]];
    case tlmOutline:
        // The pen is centred on the glyph edge, so Width = 2 gives a pen of 5 that reaches 2.5 to
        // either side. Width 0 draws nothing.
        if (Width > 0)
            painter.strokePath(LinePath(Text, font, ends, shift),
                               QPen(color, 2 * Width + 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        break;
    }
    painter.restore();
}

void DrawTextBlock(TCanvas &Canvas, QPointF Point, const QString &Text, const TTextFace &Face, double Size,
                   double Angle, int Placement, const TTextEffects &Effects, int HaloWidth)
{
    if (Text.trimmed().isEmpty())
        return;
    // -1 stands for the default colour, here and for the outline.
    const TColor haloColor = Effects.HaloColor == -1 ? SharedHighlightColor() : Effects.HaloColor;
    const TColor outlineColor = Effects.OutlineColor == -1 ? Colors::clBlue : Effects.OutlineColor;
    const int dpi = DeviceDpi(Canvas);
    const double lineHeight = TextBlockHeight(QStringLiteral("M"), Face, Size);
    const TTextBlockSize block = MeasureTextBlock(Text, Face, Size);
    const double s = std::sin(Angle), c = std::cos(Angle);
    // The unit step from one line to the next: (0, 1) at angle 0, (1, 0) at a quarter turn.
    const QPointF down(s, c);
    // Placement is a cell of a 3 by 3 grid around Point: rows put the block above, centred on or
    // below it, columns to its left, centred or to its right. 5 is row 1, column 2: to the right,
    // centred in height. Values outside 0..8 are clamped.
    const int row = std::clamp(Placement, 0, 8) / 3;
    const int column = std::clamp(Placement, 0, 8) % 3;
    // The top edge of the block: moved up by the whole height for row 0, half of it for row 1,
    // nothing for row 2.
    const QPointF anchor = Point - down * block.Height * (2 - row) / 2;
    const TTextLineAlign align = column == 0 ? tlaRight : column == 1 ? tlaCenter : tlaLeft;

    BackgroundModeKept kept(Canvas);
    if (Canvas.BackgroundMode == bkOpaque) {
        // The distance from the anchor back to the block's left edge, which follows from the
        // alignment chosen above.
        const double back = column == 0 ? block.Width : column == 1 ? block.Width / 2 : 0;
        const QPointF start(anchor.x() - c * back, anchor.y() + s * back);
        const QPointF along = QPointF(c, -s) * block.Width;
        const QPolygonF box({start, start + along, start + along + down * block.Height, start + down * block.Height});
        QPolygonF rounded;
        for (QPointF corner : box)
            rounded << QPointF(std::nearbyint(corner.x()), std::nearbyint(corner.y()));
        QPainterPath path;
        path.addPolygon(rounded);
        Canvas.Painter().fillPath(path, ColorToQColor(Canvas.BackgroundColor));
    }
    // The background is filled once for the whole block above; kept puts the caller's mode back on
    // return.
    Canvas.BackgroundMode = bkTransparent;

    const QStringList lines = TextLines(Text);
    // Each pass starts again at the anchor, so all passes cover the same lines. An empty line
    // draws nothing but still moves the point on.
    const auto pass = [&](TTextLineMode mode, int width, TColor color) {
        QPointF linePoint = anchor;
        for (const QString &line : lines) {
            DrawTextLine(Canvas, linePoint, line, Face, Size, dpi, Angle, align, mode, width, color);
            linePoint += down * lineHeight;
        }
    };
    // Order matters, as later passes cover earlier ones: halo, outline, then the text. The halo is
    // widened by the outline, which would otherwise hide it: outline 1 with HaloWidth 0 gives 1 +
    // 2 = 3.
    if (Effects.Halo)
        pass(tlmHalo, Effects.OutlineWidth + (HaloWidth == 0 ? 2 : HaloWidth), haloColor);
    if (Effects.OutlineWidth > 0)
        pass(tlmOutline, Effects.OutlineWidth, outlineColor);
    // With OutlineOnly and a width, the outline pass has done everything. With OutlineOnly and no
    // width, the glyphs are stroked at width 1 in the font colour.
    if (!(Effects.OutlineOnly && Effects.OutlineWidth > 0))
        pass(Effects.OutlineOnly ? tlmOutline : Effects.AsPath ? tlmPath : tlmPlain, 1, Canvas.FontColor);
}

TTextParallelogram TextParallelogram(QPointF Point, const QString &Text, const TTextFace &Face, double Size,
                                     double Angle, int Placement, double Slant, double HeightScale, bool Mirror)
{
    // Worked out with y up, then turned to the device's y down.
    const TTextBlockSize block = MeasureTextBlock(Text, Face, Size);
    const double width = block.Width;
    const double height = block.Height * HeightScale;
    const int row = std::clamp(Placement, 0, 8) / 3;
    const int column = std::clamp(Placement, 0, 8) % 3;
    // v is the way back along the text from Point to the lower left corner, u the way down across
    // it.
    double v = column == 0 ? width : column == 1 ? width / 2 : 0;
    double u = 0;
    if (row > 0) {
        const double part = row == 1 ? height / 2 : height;
        // The side edge leans by Slant, so going down it also moves along the text. A part of 20
        // at 30 degrees gives u = 17.3 and adds 10 to v.
        u = part * std::cos(Slant);
        v += part * std::sin(Slant);
    }
    const double l = std::cos(-Angle), m = std::sin(-Angle);
    const QPointF p(Point.x(), -Point.y());
    const QPointF origin(p.x() - m * u - l * v, p.y() - l * u + m * v);
    const QPointF top = origin + height * QPointF(-std::sin(Angle - Slant), std::cos(Angle - Slant));
    // Mirroring turns the base edge round, so the text runs backwards from the origin.
    const QPointF end = origin + (Mirror ? -width : width) * QPointF(std::cos(Angle), std::sin(Angle));
    const auto toDevice = [](QPointF q) { return QPointF(q.x(), -q.y()); };
    return {toDevice(top), toDevice(origin), toDevice(end)};
}

void DrawTextInParallelogram(TCanvas &Canvas, const TTextParallelogram &Corners, const QString &Text,
                             const TTextFace &Face, const TTextEffects &Effects)
{
    constexpr double unit = 1000;
    const TTextBlockSize block = MeasureTextBlock(Text, Face, unit);
    const double side = QLineF(Corners.Origin, Corners.Top).length();
    // Each of these three is a divisor below.
    if (block.Width <= 0 || block.Height <= 0 || side == 0)
        return;
    QPainter &painter = Canvas.Painter();
    // The corner opposite Origin: with Origin (0, 0), Top (0, -10) and End (30, 0) it is (30,
    // -10).
    const QPointF fourth = Corners.End - Corners.Origin + Corners.Top;
    if (!MapUnitSquare(painter, Corners.Origin, Corners.Top, unit, fourth))
        return;
    ScaleWorld(painter, -unit / block.Height, unit / block.Width);
    // Turns a halo of about 2 canvas units into text units: a block 1500 high on a side of 30
    // needs 100. If this rounds to 0, DrawTextBlock falls back to 2.
    const int haloWidth = std::abs(int(std::nearbyint(2 * block.Height / side)));
    // Placement 2 puts the block above and to the right of (0, 0), with its lower left corner on
    // that point.
    DrawTextBlock(Canvas, QPointF(0, 0), Text, Face, unit, 0, 2, Effects, haloWidth);
    painter.restore();
}

void DrawRotatedTextDC(TCanvas &Canvas, QPointF Point, const QString &Text, const TTextFace &Face, double Size,
                       double Angle, int Placement, const TTextEffects &Effects, double Slant, double HeightScale,
                       bool Mirror)
{
    // Plain text skips the mapping and is drawn at its real size.
    if (Slant == 0 && HeightScale == 1 && !Mirror) {
        DrawTextBlock(Canvas, Point, Text, Face, Size, Angle, Placement, Effects, 2);
        return;
    }
    DrawTextInParallelogram(Canvas,
                            TextParallelogram(Point, Text, Face, Size, Angle, Placement, Slant, HeightScale, Mirror),
                            Text, Face, Effects);
}

void DrawRotatedText(TCanvas &Canvas, QPointF Point, const QString &Text, double Angle, int Placement,
                     const TTextEffects &Effects, double Slant, double HeightScale, bool Mirror)
{
    const QFont &font = Canvas.Font;
    TTextFace face{font.family(), TFontStyleBits((font.bold() ? fsBoldBit : 0) | (font.italic() ? fsItalicBit : 0)
                                                  | (font.underline() ? fsUnderlineBit : 0)
                                                  | (font.strikeOut() ? fsStrikeOutBit : 0))};
    // QFontInfo gives a size in points even for a font set in pixels, where QFont itself would
    // report -1.
    const double size = QFontInfo(font).pointSizeF();
    DrawRotatedTextDC(Canvas, Point, Text, face, size, Angle, Placement, Effects, Slant, HeightScale, Mirror);
}
