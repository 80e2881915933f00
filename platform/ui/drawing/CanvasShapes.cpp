/*
 * Turns GDI-style shape calls into QPainterPaths and draws them. The shape methods build a path
 * and pass it to Emit, which adds it to the open path or hands it to DrawPath; MoveTo and LineTo
 * deal with the open path themselves because they also depend on the pen position. DrawPath
 * translates pen, brush, mode and background to Qt, and the stroke and fill methods use it on the
 * collected path. The pen position is moved by MoveTo, LineTo and PolyDraw, not by the other
 * shapes.
 */
#include "platform/ui/drawing/Canvas.h"

#include "platform/ui/drawing/PatternScale.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numbers>

// The shapes, pens, brushes and paths of TCanvas.

namespace {

Qt::PenStyle QtPenStyle(TPenStyle style)
{
    switch (style) {
    case psDash: return Qt::DashLine;
    case psDot: return Qt::DotLine;
    case psDashDot: return Qt::DashDotLine;
    case psDashDotDot: return Qt::DashDotDotLine;
    case psClear: return Qt::NoPen;
    default: return Qt::SolidLine;
    }
}

bool IsDashed(TPenStyle style)
{
    // Relies on the order of TPenStyle, where the four dashed styles stand together.
    return style >= psDash && style <= psDashDotDot;
}

// A pen of width 1 or less is the one-pixel cosmetic pen that leaves out a line's last pixel;
// wider pens are solid with round ends and joins. On a device drawn patternScale times larger
// a dashed pen no wider than that scale is a thin pen of the plain picture: its dashes, as the
// cosmetic pen draws them, grow by the scale.
QPen QtPen(const TPen &pen, int patternScale)
{
    if (pen.Style == psClear)
        return QPen(Qt::NoPen);
    QPen qtPen(ColorToQColor(pen.Color));
    if (patternScale > 1 && IsDashed(pen.Style) && pen.Width <= patternScale) {
        const int width = std::max(pen.Width, 1);
        qtPen.setWidth(width);
        qtPen.setCapStyle(Qt::FlatCap);
        QList<qreal> dashes = QPen(QtPenStyle(pen.Style)).dashPattern();
        // Qt counts dashes in pen widths, hence the division. At scale 4 and width 2 a dash of 4
        // becomes 8 widths, or 16 pixels, four times the 4 pixels of the thin pen.
        for (qreal &dash : dashes)
            dash *= double(patternScale) / width;
        qtPen.setDashPattern(dashes);
    } else if (pen.Width <= 1) {
        qtPen.setWidth(0);
        qtPen.setCapStyle(Qt::FlatCap);
        qtPen.setStyle(QtPenStyle(pen.Style));
    } else {
        // No style is set here, so a wide pen with a dashed style draws solid.
        qtPen.setWidth(pen.Width);
        qtPen.setCapStyle(Qt::RoundCap);
        qtPen.setJoinStyle(Qt::RoundJoin);
    }
    return qtPen;
}

Qt::BrushStyle QtBrushStyle(TBrushStyle style)
{
    switch (style) {
    case bsSolid: return Qt::SolidPattern;
    case bsHorizontal: return Qt::HorPattern;
    case bsVertical: return Qt::VerPattern;
    case bsFDiagonal: return Qt::FDiagPattern;
    case bsBDiagonal: return Qt::BDiagPattern;
    case bsCross: return Qt::CrossPattern;
    case bsDiagCross: return Qt::DiagCrossPattern;
    default: return Qt::NoBrush;
    }
}

QPainter::CompositionMode QtMode(TPenMode mode)
{
    switch (mode) {
    case pmNot: return QPainter::RasterOp_NotDestination;
    case pmXor: return QPainter::RasterOp_SourceXorDestination;
    case pmNotXor: return QPainter::RasterOp_NotSourceXorDestination;
    default: return QPainter::CompositionMode_SourceOver;
    }
}

QPointF At(const TPoint &p)
{
    return QPointF(p.X, p.Y);
}

// The box of an ellipse without the box's right and bottom edge.
QRectF EllipseBox(const TRect &box)
{
    // A one-pixel outline covers both ends: a box from 0 to 10 gives width 9 and touches pixels 0
    // to 9.
    return QRectF(box.Left, box.Top, box.Right - box.Left - 1, box.Bottom - box.Top - 1);
}

// The direction of a point seen from the centre, in degrees counter-clockwise on the screen.
double ScreenDegrees(const QPointF &centre, const TPoint &p)
{
    // Screen y grows downwards, so it is subtracted the other way round: a point straight above
    // the centre gives 90. Results lie between -180 and 180.
    return std::atan2(centre.y() - p.Y, p.X - centre.x()) * 180 / std::numbers::pi;
}

} // namespace

void TCanvas::DrawPath(const QPainterPath &shape, bool stroked, bool filled) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setCompositionMode(QtMode(Pen.Mode));
    const int patternScale = PatternScaleOf(painter.device());
    painter.setPen(stroked ? QtPen(Pen, patternScale) : QPen(Qt::NoPen));
    const Qt::BrushStyle brushStyle = filled ? QtBrushStyle(BrushStyle) : Qt::NoBrush;
    // Also true with no brush, where Qt then paints the gaps of a dashed pen in the background
    // colour.
    const bool opaqueHatch = brushStyle != Qt::SolidPattern && BackgroundMode == bkOpaque;
    const bool hatch = brushStyle != Qt::SolidPattern && brushStyle != Qt::NoBrush;
    if (hatch && patternScale > 1) {
        // On a device drawn larger the hatch keeps its spacing in the plain picture.
        const QColor background =
            opaqueHatch ? ColorToQColor(BackgroundColor) : QColor(Qt::transparent);
        painter.setBrush(ScaledHatchBrush(QBrush(ColorToQColor(BrushColor), brushStyle),
                                          patternScale, background));
        painter.setBrushOrigin(BrushOrigin.X * patternScale, BrushOrigin.Y * patternScale);
    } else {
        painter.setBrush(QBrush(ColorToQColor(BrushColor), brushStyle));
        painter.setBrushOrigin(BrushOrigin.X, BrushOrigin.Y);
    }
    if (opaqueHatch) {
        painter.setBackgroundMode(Qt::OpaqueMode);
        painter.setBackground(ColorToQColor(BackgroundColor));
    } else {
        painter.setBackgroundMode(Qt::TransparentMode);
    }
    painter.drawPath(shape);
    painter.restore();
}

void TCanvas::Emit(const QPainterPath &shape, bool filled)
{
    // The path keeps no fill flag; the method that draws it later decides whether it is filled.
    if (pathOpen)
        path.addPath(shape);
    else
        DrawPath(shape, true, filled);
}

void TCanvas::MoveTo(int x, int y)
{
    penPos = {x, y};
    if (pathOpen)
        path.moveTo(x, y);
}

void TCanvas::LineTo(int x, int y)
{
    if (pathOpen) {
        // A new figure starts only when the path does not already end at the pen position, so
        // successive LineTo calls stay one connected figure. An empty path needs the move as well,
        // since it would otherwise start at (0, 0).
        if (path.elementCount() == 0 || path.currentPosition() != At(penPos))
            path.moveTo(At(penPos));
        path.lineTo(x, y);
    } else {
        QPainterPath line(At(penPos));
        line.lineTo(x, y);
        DrawPath(line, true, false);
    }
    penPos = {x, y};
}

void TCanvas::Polyline(const TPoint *points, int count)
{
    if (count < 2)
        return;
    QPainterPath line(At(points[0]));
    for (int i = 1; i < count; ++i)
        line.lineTo(At(points[i]));
    Emit(line, false);
}

void TCanvas::PolyPolyline(const TPoint *points, const int *counts, int lineCount)
{
    QPainterPath lines;
    for (int line = 0; line < lineCount; ++line) {
        const int count = counts[line];
        // Such a line takes no points: counts of 3, 0 and 2 use points 0 to 2 and then 3 to 4.
        if (count <= 0)
            continue;
        lines.moveTo(At(points[0]));
        for (int i = 1; i < count; ++i)
            lines.lineTo(At(points[i]));
        points += count;
    }
    Emit(lines, false);
}

void TCanvas::Polygon(const TPoint *points, int count)
{
    if (count < 2)
        return;
    QPainterPath polygon(At(points[0]));
    for (int i = 1; i < count; ++i)
        polygon.lineTo(At(points[i]));
    polygon.closeSubpath();
    Emit(polygon, true);
}

void TCanvas::PolyBezier(const TPoint *points, int count)
{
    // Valid counts are 4, 7, 10 and so on; 7 points give two segments, starting at i = 1 and i =
    // 4.
    if (count < 4 || (count - 1) % 3 != 0)
        return;
    QPainterPath curve(At(points[0]));
    for (int i = 1; i + 2 < count; i += 3)
        curve.cubicTo(At(points[i]), At(points[i + 1]), At(points[i + 2]));
    Emit(curve, false);
}

void TCanvas::Ellipse(const TRect &box)
{
    QPainterPath ellipse;
    ellipse.addEllipse(EllipseBox(box));
    Emit(ellipse, true);
}

void TCanvas::Rectangle(const TRect &box)
{
    QPainterPath rectangle;
    rectangle.addRect(EllipseBox(box));
    Emit(rectangle, true);
}

void TCanvas::Arc(const TRect &box, const TPoint &start, const TPoint &end)
{
    const QRectF rect = EllipseBox(box);
    const QPointF centre = rect.center();
    const double from = ScreenDegrees(centre, start);
    double sweep = ScreenDegrees(centre, end) - from;
    // Brings the sweep above 0 and up to 360: from 90 to 0 is -90 and becomes 270, and equal rays
    // become a full 360.
    if (sweep <= 0)
        sweep += 360;
    QPainterPath arc;
    // Without this move arcTo would draw a line from the origin to the start of the arc.
    arc.arcMoveTo(rect, from);
    arc.arcTo(rect, from, sweep);
    Emit(arc, false);
}

bool TCanvas::PolyDraw(const TPoint *points, const std::uint8_t *types, int count)
{
    QPainterPath shape(At(penPos));
    for (int i = 0; i < count; ++i) {
        const std::uint8_t kind = types[i] & ~PT_CLOSEFIGURE;
        if (types[i] == PT_MOVETO) {
            shape.moveTo(At(points[i]));
            continue;
        }
        if (kind == PT_LINETO) {
            shape.lineTo(At(points[i]));
        } else if (kind == PT_BEZIERTO && i + 2 < count && (types[i + 1] & ~PT_CLOSEFIGURE) == PT_BEZIERTO
                   && (types[i + 2] & ~PT_CLOSEFIGURE) == PT_BEZIERTO) {
            shape.cubicTo(At(points[i]), At(points[i + 1]), At(points[i + 2]));
            // Skips to the third point of the segment, whose type carries the close flag tested
            // below.
            i += 2;
        } else {
            // Nothing has been emitted and the pen has not moved yet, so a bad type leaves the
            // canvas as it was. A move with the close flag ends here too.
            return false;
        }
        if (types[i] & PT_CLOSEFIGURE)
            shape.closeSubpath();
    }
    if (count > 0)
        penPos = points[count - 1];
    Emit(shape, false);
    return true;
}

void TCanvas::BeginPath()
{
    pathOpen = true;
    path = QPainterPath();
}

void TCanvas::EndPath()
{
    // The collected path is kept until it is drawn, aborted or begun anew.
    pathOpen = false;
}

void TCanvas::AbortPath()
{
    pathOpen = false;
    path = QPainterPath();
}

void TCanvas::StrokePath()
{
    DrawPath(path, true, false);
    path = QPainterPath();
}

void TCanvas::FillPath()
{
    DrawPath(path, false, true);
    path = QPainterPath();
}

void TCanvas::StrokeAndFillPath()
{
    // One call for both, because StrokePath and FillPath each empty the path and the second would
    // find nothing.
    DrawPath(path, true, true);
    path = QPainterPath();
}
