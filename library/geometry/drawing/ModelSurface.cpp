/*
 * Draws lines, polygons, curves and text given in model coordinates through either a TCanvas or a
 * QPainter with its own pen, brush and font. The Attach functions choose target and mode, and the
 * painter is opened on first use by GetCanvas or GetGraphics. Drawing methods check the
 * attachment, convert points through the virtual ModelToDevice into one shared buffer, then call
 * the canvas or build a path for GdiPlusDraw. Since that buffer is reused, converted points hold
 * only until the next conversion. Detach drops the attachment's state, and Attach runs it first.
 */
#include "library/geometry/drawing/ModelSurface.h"

#include "library/geometry/transform/DevicePixels.h"
#include "platform/ui/drawing/PatternScale.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>
#include <cmath>
#include <numbers>

namespace {

[[noreturn]] void Raise(const char *message)
{
    throw ESurfaceException(QString::fromUtf8(message));
}

// Colours are drawn opaque from their low three bytes.
QColor OpaqueColor(TColor color)
{
    return ColorToQColor(color & 0x00FFFFFF);
}

// Unknown cap values fall back to a flat end.
Qt::PenCapStyle QtCap(int endCap)
{
    switch (endCap) {
    case slcSquare: return Qt::SquareCap;
    case slcRound: return Qt::RoundCap;
    default: return Qt::FlatCap;
    }
}

// Styles not listed become solid. SetPen deals with psClear before it asks here.
Qt::PenStyle QtDashes(TPenStyle style)
{
    switch (style) {
    case psDash: return Qt::DashLine;
    case psDot: return Qt::DotLine;
    case psDashDot: return Qt::DashDotLine;
    case psDashDotDot: return Qt::DashDotDotLine;
    default: return Qt::SolidLine;
    }
}

// NoBrush means that the style is no hatch. bsSolid gets it too, so SetBrush has to test for solid
// first.
Qt::BrushStyle QtHatch(TBrushStyle style)
{
    switch (style) {
    case bsHorizontal: return Qt::HorPattern;
    case bsVertical: return Qt::VerPattern;
    case bsFDiagonal: return Qt::FDiagPattern;
    case bsBDiagonal: return Qt::BDiagPattern;
    case bsCross: return Qt::CrossPattern;
    case bsDiagCross: return Qt::DiagCrossPattern;
    default: return Qt::NoBrush;
    }
}

void ApplyFontStyle(QFont &font, int style)
{
    // Each attribute is set on or off, so a canvas font that lives on between calls loses bits of
    // an earlier style. Style 5, for instance, gives bold and underline and clears the other two.
    font.setBold(style & sfsBold);
    font.setItalic(style & sfsItalic);
    font.setUnderline(style & sfsUnderline);
    font.setStrikeOut(style & sfsStrikeOut);
}

QPointF Float(const TPoint &p)
{
    return QPointF(p.X, p.Y);
}

// The polyline's points in the polygon buffer as moveTo and lineTo would keep them (lineTo
// drops a point equal to the one before it).
void KeepDistinctPoints(const TPoint *device, int count, QPolygonF &polygon)
{
    // Needs at least one point. Emptying by resize keeps the memory for the next polyline. Points
    // are compared with their predecessor only, so (5,5), (5,5), (8,5), (5,5) leaves three points.
    polygon.resize(0);
    polygon.append(Float(device[0]));
    for (int i = 1; i < count; ++i)
        if (device[i].X != device[i - 1].X || device[i].Y != device[i - 1].Y)
            polygon.append(Float(device[i]));
}

// The polyline as a subpath of its own at the end of path, through one addPolygon of the
// polygon buffer.
void AppendPolyline(QPainterPath &path, const TPoint *device, int count, QPolygonF &polygon)
{
    KeepDistinctPoints(device, count, polygon);
    path.addPolygon(polygon);
}

// Whether any of the points' bounding box lies within area (the box of a straight line has
// no area but still meets what it crosses).
bool Meets(const TPoint *points, int count, const QRectF &area)
{
    // The box starts from the first point, so count must be at least 1; DrawPolylines tests that
    // before calling.
    int left = points[0].X, right = left, top = points[0].Y, bottom = top;
    for (int i = 1; i < count; ++i) {
        left = std::min(left, points[i].X);
        right = std::max(right, points[i].X);
        top = std::min(top, points[i].Y);
        bottom = std::max(bottom, points[i].Y);
    }
    return right >= area.left() && left <= area.right() && bottom >= area.top() &&
           top <= area.bottom();
}

// Angle of p seen from centre, counter-clockwise from the right as Qt's arcs count it. The y
// difference is reversed because device y grows downwards: from (10,10) the point (10,0) lies at
// 90 degrees.
double ScreenDegrees(const QPointF &centre, const QPointF &p)
{
    return std::atan2(centre.y() - p.y(), p.x() - centre.x()) * 180 / std::numbers::pi;
}

} // namespace

TModelSurface::TModelSurface() = default;

TModelSurface::~TModelSurface()
{
    Detach();
}

// --- Attachment ---

void TModelSurface::Attach(QPaintDevice *target, QWidget *widget, bool useGdiPlus)
{
    // Detaching comes before the check, so a failed attach leaves the surface in mode 0 and not on
    // its old target.
    Detach();
    if (!target && !widget)
        Raise("Параметр ADC не задан");
    dc = target;
    window = widget;
    mode = useGdiPlus ? GdiPlus : Gdi;
    // A new token for each attachment; its value is irrelevant. A weak reference to it expires at
    // Detach unless someone else still holds a shared one.
    attachment = std::make_shared<int>(0);
}

void TModelSurface::AttachDC(QPaintDevice *target, bool useGdiPlus)
{
    Attach(target, nullptr, useGdiPlus);
}

void TModelSurface::AttachWindow(QWidget *widget, bool useGdiPlus)
{
    Attach(nullptr, widget, useGdiPlus);
}

void TModelSurface::AttachPainter(QPainter &shared, bool useGdiPlus)
{
    // An inactive painter is turned into a null target, which makes Attach raise.
    Attach(shared.isActive() ? shared.device() : nullptr, nullptr, useGdiPlus);
    // Must follow Attach, whose Detach clears sharedPainter.
    sharedPainter = &shared;
}

// Callers check the mode first, so a target exists here. The surface's own painter is opened once
// and kept until Detach, since a paint device takes one active painter at a time.
QPainter &TModelSurface::OpenPainter()
{
    if (sharedPainter)
        return *sharedPainter;
    if (!painter)
        painter = std::make_unique<QPainter>(Target());
    return *painter;
}

// Can be called repeatedly. The canvas goes before the painter it was made on; destroying the
// surface's own painter ends painting on the device, while a shared painter is merely forgotten.
// The point buffers stay, and the font is set anew by the next attachment's first GetGraphics.
void TModelSurface::Detach()
{
    attachment.reset();
    canvas.reset();
    painter.reset();
    sharedPainter = nullptr;
    graphicsReady = false;
    gdiPlusPen.reset();
    gdiPlusBrush.reset();
    dc = nullptr;
    window = nullptr;
    windowDC = nullptr;
    mode = NotAttached;
}

// Called first by setters and drawing methods, so that mode 0 raises this message and not the
// wrong-mode one of GetCanvas or GetGraphics.
void TModelSurface::CheckAttached() const
{
    if (mode == NotAttached)
        Raise("Метод Attach не вызван");
}

QPaintDevice *TModelSurface::Target() const
{
    return window ? static_cast<QPaintDevice *>(window) : dc;
}

TCanvas &TModelSurface::GetCanvas()
{
    if (mode != Gdi)
        Raise("Surface находится не в режиме GDI");
    if (!canvas) {
        // The canvas uses the painter of the attachment, so on a widget this is where painting
        // begins. GetDC returns the widget from then on.
        canvas = std::make_unique<TCanvas>(OpenPainter());
        if (window)
            windowDC = window;
    }
    return *canvas;
}

QPaintDevice *TModelSurface::GetDC()
{
    if (mode != Gdi)
        Raise("Surface находится не в режиме GDI");
    return window ? windowDC : dc;
}

QPainter &TModelSurface::GetGraphics()
{
    if (mode != GdiPlus)
        Raise("Surface находится не в режиме GDI+");
    QPainter &graphics = OpenPainter();
    // A shared painter also serves GDI drawing, which switches antialiasing off.
    graphics.setRenderHint(QPainter::Antialiasing, true);
    // Runs once per attachment and overwrites pen, brush and font. The setters therefore call
    // GetGraphics before storing their values; otherwise the first drawing call would put the
    // defaults back.
    if (!graphicsReady) {
        graphicsReady = true;
        QPen pen{QColor(Qt::black)};
        pen.setWidthF(1.0);
        pen.setCapStyle(Qt::RoundCap);
        gdiPlusPen = pen;
        gdiPlusBrush = GdiPlusBrush{QBrush(Qt::black), std::nullopt};
        gdiPlusFont = QFont(QStringLiteral("Arial"));
        gdiPlusFont.setPointSizeF(10);
    }
    return graphics;
}

TPoint *TModelSurface::GetPointBuffer(int count)
{
    return SharedPointBuffer(count)->data();
}

std::shared_ptr<TPointDynArray> TModelSurface::SharedPointBuffer(int count)
{
    // The clamp matters because a negative count converted to size_t would be huge. Growing can
    // move the points, so pointers from earlier calls may no longer be valid.
    if (pointBuffer->size() < std::size_t(std::max(count, 0)))
        pointBuffer->resize(std::size_t(count));
    return pointBuffer;
}

QPointF *TModelSurface::GetGdiPlusPointBuffer(int count)
{
    // Same clamp and same effect on earlier pointers as in SharedPointBuffer.
    if (gdiPlusPointBuffer.size() < std::size_t(std::max(count, 0)))
        gdiPlusPointBuffer.resize(std::size_t(count));
    return gdiPlusPointBuffer.data();
}

// --- Settings ---

void TModelSurface::SetPen(TColor color, TPenStyle style, int endCap, double width)
{
    CheckAttached();
    if (mode == Gdi) {
        TPen &pen = GetCanvas().Pen;
        // Rounds to whole pixels, halves to the even number in the default rounding mode: 2.5
        // becomes 2 and 3.5 becomes 4. The cap style has no effect in this mode.
        pen.Width = int(std::nearbyint(width));
        pen.Color = color & 0x00FFFFFF;
        pen.Style = style;
        return;
    }
    // Called for its side effect: the defaults must be in place before the pen is replaced.
    GetGraphics();
    // Emptied first, so psClear leaves no pen and later outlines are skipped.
    gdiPlusPen.reset();
    if (style == psClear)
        return;
    // An inside-frame pen is drawn centred on the outline: the painter has no inset pens.
    QPen pen(OpaqueColor(color));
    pen.setWidthF(width);
    pen.setCapStyle(QtCap(endCap));
    pen.setStyle(QtDashes(style));
    gdiPlusPen = pen;
}

void TModelSurface::SetBrush(TColor color, TBrushStyle style)
{
    CheckAttached();
    if (mode == Gdi) {
        TCanvas &c = GetCanvas();
        c.BrushColor = color & 0x00FFFFFF;
        c.BrushStyle = style;
        return;
    }
    GetGraphics();
    // Emptied first, so a style that is neither solid nor a hatch leaves no brush, and fills and
    // text are skipped.
    gdiPlusBrush.reset();
    // A solid brush needs no background. A hatch draws its lines in the given colour over black,
    // which GdiPlusDraw fills in first.
    if (style == bsSolid)
        gdiPlusBrush = GdiPlusBrush{QBrush(OpaqueColor(color)), std::nullopt};
    else if (QtHatch(style) != Qt::NoBrush)
        gdiPlusBrush = GdiPlusBrush{QBrush(OpaqueColor(color), QtHatch(style)), QColor(Qt::black)};
}

void TModelSurface::SetFont(const QString &name, int style, double size)
{
    CheckAttached();
    if (mode == Gdi) {
        QFont &font = GetCanvas().Font;
        font.setFamily(name);
        // The canvas font takes whole points, so 11.5 becomes 12; the GDI+ font below keeps the
        // fraction.
        font.setPointSize(int(std::nearbyint(size)));
        ApplyFontStyle(font, style);
        return;
    }
    GetGraphics();
    gdiPlusFont = QFont(name);
    gdiPlusFont.setPointSizeF(size);
    ApplyFontStyle(gdiPlusFont, style);
}

// --- Points ---

void TModelSurface::ModelToDevice(const TSurfacePoint &point, TPoint &result)
{
    // The base class takes model coordinates as device coordinates and just converts them to
    // pixels. An override supplies another mapping, and the drawing methods follow it.
    result = {DevicePixel(point.X), DevicePixel(point.Y)};
}

void TModelSurface::ModelToDevicePoints(const TSurfacePoint *source, TPoint *destination,
                                        int count)
{
    // Goes through the virtual ModelToDevice, so overriding that one is enough. An override of
    // this method has to give the same points, since DrawText converts its single point without
    // it.
    for (int i = 0; i < count; ++i)
        ModelToDevice(source[i], destination[i]);
}

// The result lies in the shared point buffer and is overwritten by the next conversion, so use it
// up before converting more points.
const TPoint *TModelSurface::DevicePoints(const TSurfacePoint *points, int count)
{
    TPoint *buffer = GetPointBuffer(count);
    ModelToDevicePoints(points, buffer, count);
    return buffer;
}

// Converts to whole device pixels first and then to floats, so both modes hit the same points. The
// result has a buffer of its own, also reused by the next call.
const QPointF *TModelSurface::FloatPoints(const TSurfacePoint *points, int count)
{
    const TPoint *device = DevicePoints(points, count);
    QPointF *buffer = GetGdiPlusPointBuffer(count);
    for (int i = 0; i < count; ++i)
        buffer[i] = Float(device[i]);
    return buffer;
}

void TModelSurface::GdiPlusDraw(const QPainterPath &path, bool filled)
{
    QPainter &graphics = GetGraphics();
    // The order is background, hatch, outline: the hatch is transparent between its lines, and the
    // outline must end up on top of the fill.
    if (filled && gdiPlusBrush) {
        if (gdiPlusBrush->Back)
            graphics.fillPath(path, *gdiPlusBrush->Back);
        // A device drawn larger (supersampling) gets the hatch grown with it.
        const int patternScale = PatternScaleOf(graphics.device());
        graphics.fillPath(path, ScaledHatchBrush(gdiPlusBrush->Front, patternScale, Qt::transparent));
    }
    if (gdiPlusPen)
        graphics.strokePath(path, *gdiPlusPen);
}

// --- Drawing ---

void TModelSurface::DrawLine(double x1, double y1, double x2, double y2)
{
    CheckAttached();
    const TSurfacePoint ends[] = {{x1, y1}, {x2, y2}};
    const TPoint *device = DevicePoints(ends, 2);
    if (mode == Gdi) {
        TCanvas &c = GetCanvas();
        c.MoveTo(device[0].X, device[0].Y);
        c.LineTo(device[1].X, device[1].Y);
        return;
    }
    QPainterPath line(Float(device[0]));
    line.lineTo(Float(device[1]));
    GdiPlusDraw(line, false);
}

void TModelSurface::DrawPolyline(const TSurfacePoint *points, int high)
{
    CheckAttached();
    // An empty array has the highest index -1. Stopping here also guarantees the one point that
    // AppendPolyline needs.
    if (high < 0)
        return;
    const int count = high + 1;
    if (mode == Gdi) {
        GetCanvas().Polyline(DevicePoints(points, count), count);
        return;
    }
    const TPoint *device = DevicePoints(points, count);
    polylinePath.clear();
    AppendPolyline(polylinePath, device, count, polylinePoints);
    GdiPlusDraw(polylinePath, false);
}

// Call in GDI+ mode only, since GetGraphics raises in the other; DrawPolylines tests the mode
// first. A transform beyond a shift could widen the pen past one pixel, so it rules out the
// thin-pen way.
bool TModelSurface::ThinGdiPlusPen()
{
    return gdiPlusPen && gdiPlusPen->widthF() <= 1 &&
           GetGraphics().worldTransform().type() <= QTransform::TxTranslate;
}

void TModelSurface::DrawPolylines(const TSurfacePoint *points, const int *counts, int lineCount)
{
    CheckAttached();
    if (mode == Gdi || !ThinGdiPlusPen()) {
        for (int line = 0; line < lineCount; ++line) {
            // A count of 0 or less gives a negative highest index, which DrawPolyline ignores, and
            // the point position does not advance.
            DrawPolyline(points, counts[line] - 1);
            points += std::max(counts[line], 0);
        }
        return;
    }
    // All points are converted in one go, and the loop below walks through them.
    int total = 0;
    for (int line = 0; line < lineCount; ++line)
        total += std::max(counts[line], 0);
    const TPoint *device = DevicePoints(points, total);
    QPainter &graphics = GetGraphics();
    // Beyond the clip by more than a pen's reach, a line leaves no pixel.
    const std::optional<QRectF> clip =
        graphics.hasClipping()
            ? std::optional(graphics.clipBoundingRect().adjusted(-3, -3, 3, 3))
            : std::nullopt;
    // A thin pen strokes each polyline as a subpath of one path would: drawn one by one, they
    // give the same pixels without building the path.
    const QPen previous = graphics.pen();
    // The painter may be shared, so its pen is put back after the loop.
    graphics.setPen(*gdiPlusPen);
    for (int line = 0; line < lineCount; ++line) {
        const int count = std::max(counts[line], 0);
        if (count > 0 && (!clip || Meets(device, count, *clip))) {
            KeepDistinctPoints(device, count, polylinePoints);
            graphics.drawPolyline(polylinePoints);
        }
        // Advances past skipped lines as well: counts of 3, 0 and 2 start at points 0, 3 and 3.
        device += count;
    }
    graphics.setPen(previous);
}

void TModelSurface::DrawPolygon(const TSurfacePoint *points, int high, bool filled)
{
    CheckAttached();
    if (high < 0)
        return;
    const int count = high + 1;
    if (mode == Gdi) {
        TCanvas &c = GetCanvas();
        const TBrushStyle brush = c.BrushStyle;
        // The canvas fills with its current brush, so an outline needs it cleared for the call. It
        // is put back afterwards to keep the SetBrush setting.
        if (!filled)
            c.BrushStyle = bsClear;
        c.Polygon(DevicePoints(points, count), count);
        c.BrushStyle = brush;
        return;
    }
    const QPointF *device = FloatPoints(points, count);
    // The early return for a negative index guarantees this first point. Closing the subpath later
    // adds the edge back to it.
    QPainterPath polygon(device[0]);
    for (int i = 1; i < count; ++i)
        polygon.lineTo(device[i]);
    polygon.closeSubpath();
    GdiPlusDraw(polygon, filled);
}

void TModelSurface::FramePolygon(const TSurfacePoint *points, int high)
{
    DrawPolygon(points, high, false);
}

void TModelSurface::FillPolygon(const TSurfacePoint *points, int high)
{
    DrawPolygon(points, high, true);
}

void TModelSurface::DrawBeziers(const TSurfacePoint *points, int high)
{
    CheckAttached();
    const int count = high + 1;
    if (count < 4)
        return;
    if (mode == Gdi) {
        GetCanvas().PolyBezier(DevicePoints(points, count), count);
        return;
    }
    // The path needs one start point plus three per segment, so 4, 7 or 10 points are drawn and 5
    // or 6 give nothing. The GDI branch passes its points on without this test.
    if ((count - 1) % 3 != 0)
        return;
    const QPointF *device = FloatPoints(points, count);
    QPainterPath curve(device[0]);
    // With 7 points, i takes 1 and 4, and each curve starts where the last one ended.
    for (int i = 1; i + 2 < count; i += 3)
        curve.cubicTo(device[i], device[i + 1], device[i + 2]);
    GdiPlusDraw(curve, false);
}

void TModelSurface::FrameRect(const TDoubleRect &rect)
{
    // The four corners are converted one by one, so a ModelToDevice override that rotates gives a
    // rotated rectangle.
    const TSurfacePoint corners[] = {{rect.Left, rect.Top}, {rect.Right, rect.Top},
                                     {rect.Right, rect.Bottom}, {rect.Left, rect.Bottom}};
    DrawPolygon(corners, 3, false);
}

void TModelSurface::FillRect(const TDoubleRect &rect)
{
    // Converted corner by corner as in FrameRect. DrawPolygon outlines the area with the current
    // pen as well as filling it.
    const TSurfacePoint corners[] = {{rect.Left, rect.Top}, {rect.Right, rect.Top},
                                     {rect.Right, rect.Bottom}, {rect.Left, rect.Bottom}};
    DrawPolygon(corners, 3, true);
}

void TModelSurface::DrawEllipse(const TSurfacePoint &corner1, const TSurfacePoint &corner2,
                                bool filled)
{
    CheckAttached();
    // Only two opposite corners are converted, so the ellipse's axes stay parallel to the device
    // axes whatever ModelToDevice does.
    const TSurfacePoint corners[] = {corner1, corner2};
    const TPoint *device = DevicePoints(corners, 2);
    if (mode == Gdi) {
        TCanvas &c = GetCanvas();
        const TBrushStyle brush = c.BrushStyle;
        if (!filled)
            c.BrushStyle = bsClear;
        c.Ellipse({device[0].X, device[0].Y, device[1].X, device[1].Y});
        c.BrushStyle = brush;
        return;
    }
    QPainterPath ellipse;
    ellipse.addEllipse(QRectF(Float(device[0]), Float(device[1])));
    GdiPlusDraw(ellipse, filled);
}

void TModelSurface::FrameEllipse(const TSurfacePoint &corner1, const TSurfacePoint &corner2)
{
    DrawEllipse(corner1, corner2, false);
}

void TModelSurface::FillEllipse(const TSurfacePoint &corner1, const TSurfacePoint &corner2)
{
    DrawEllipse(corner1, corner2, true);
}

void TModelSurface::DrawArc(const TSurfacePoint &corner1, const TSurfacePoint &corner2,
                            const TSurfacePoint &start, const TSurfacePoint &end)
{
    CheckAttached();
    const TSurfacePoint points[] = {corner1, corner2, start, end};
    const TPoint *device = DevicePoints(points, 4);
    if (mode == Gdi) {
        GetCanvas().Arc({device[0].X, device[0].Y, device[1].X, device[1].Y}, device[2],
                        device[3]);
        return;
    }
    // Puts the default pen in place on first use, so the test below does not mistake an unused
    // attachment for one without a pen.
    GetGraphics();
    if (!gdiPlusPen)
        return;
    const QRectF box(Float(device[0]), Float(device[1]));
    const double from = ScreenDegrees(box.center(), Float(device[2]));
    double sweep = ScreenDegrees(box.center(), Float(device[3])) - from;
    // Brings the sweep above 0 and up to 360. In a box from (0,0) to (20,20), start (20,10) is at
    // 0 and end (10,0) at 90, giving 90; swapped, -90 becomes 270. Start and end on the same ray
    // give the full ellipse.
    if (sweep <= 0)
        sweep += 360;
    QPainterPath arc;
    arc.arcMoveTo(box, from);
    arc.arcTo(box, from, sweep);
    GdiPlusDraw(arc, false);
}

void TModelSurface::DrawText(const TSurfacePoint &point, const QString &text)
{
    CheckAttached();
    TPoint at;
    ModelToDevice(point, at);
    if (mode == Gdi) {
        TCanvas &c = GetCanvas();
        // The canvas has a separate text colour, so the brush colour is copied to it before the
        // text goes out.
        c.FontColor = c.BrushColor;
        c.TextOut(at.X, at.Y, text);
        return;
    }
    QPainter &graphics = GetGraphics();
    if (!gdiPlusBrush)
        return;
    // Font and pen are changed on a painter that may be shared, so its state is saved around the
    // text.
    graphics.save();
    graphics.setFont(gdiPlusFont);
    graphics.setPen(gdiPlusBrush->Front.color());
    // Qt places text by its baseline, so the ascent is added to make the point the top edge. The
    // metrics are taken for the painter's device, because its resolution sets the font's pixel
    // size.
    graphics.drawText(QPointF(at.X, at.Y + QFontMetricsF(gdiPlusFont, graphics.device()).ascent()),
                      text);
    graphics.restore();
}
