/*
 * Paints an RGB colour cube seen along its diagonal, with one handle per channel, and turns
 * clicks, drags and arrow keys into a colour. The cube picture stays in the inherited buffer and
 * is drawn again after a change of size or mode, while the axes, the sub-cube and the handles are
 * worked out from the colour at each paint. User input ends in SetColor, which also stores the
 * colour's direction and reports the change. ApplyMultiplier scales that stored direction by the
 * linked slider and reports nothing.
 */
#include "library/trees/colors/ColorCube.h"

#include "library/trees/colors/ColorPickers.h"
#include "library/trees/colors/ColorValues.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace Colors;

namespace {

const double Cos30 = std::cos(std::numbers::pi / 6);
const double Sin30 = 0.5;

QRgb ToRgb(TColor color)
{
    return qRgb(RedOf(color), GreenOf(color), BlueOf(color));
}

}  // namespace

TColorCube::TColorCube(QWidget *parent) : TColorPanel(parent) {}

// The buffered picture depends on the mode, so it must be drawn again. The colour itself stays,
// and its handles follow because Geometry reads the mode at each call.
void TColorCube::SetDecremental(bool value)
{
    if (value == decremental)
        return;
    decremental = value;
    RequestRedraw();
}

// Hides the base's SetColor, which sets the background. An equal value returns early, so an
// OnChange handler can set the same colour again without a loop.
void TColorCube::SetColor(TColor value)
{
    if (value == color)
        return;
    color = value;
    const int channels[3] = {RedOf(color), GreenOf(color), BlueOf(color)};
    const int largest = std::max({channels[0], channels[1], channels[2]});
    // Dividing by the largest channel separates the proportions from the brightness: 200, 100, 50
    // gives 1, 0.5, 0.25. Black gets zeros, which also avoids a division by zero.
    for (int i = 0; i < 3; ++i)
        direction[i] = largest > 0 ? double(channels[i]) / largest : 0;
    Changed();
    update();
}

void TColorCube::ApplyMultiplier()
{
    const double v = multiplier ? multiplier->Value() : 1;
    color = RGBColor(RoundHalfEven(direction[0] * v * 255), RoundHalfEven(direction[1] * v * 255),
                     RoundHalfEven(direction[2] * v * 255));
    update();
}

TColor TColorCube::GetColorAt(int X, int Y, bool &Valid) const
{
    return Geometry().ColorAt(X, Y, Valid);
}

void TColorCube::DrawBuffer()
{
    TColorPanel::DrawBuffer();
    const TColorCubeGeometry geometry = Geometry();
    if (geometry.Radius <= 0)
        return;
    for (int y = 0; y < buffer.height(); ++y)
        for (int x = 0; x < buffer.width(); ++x) {
            bool valid;
            const TColor pixel = geometry.ColorAt(x, y, valid);
            if (valid)
                buffer.setPixel(x, y, ToRgb(pixel));
        }
    // Read after the loop, because it takes the colour just painted at the centre. The clamp keeps
    // the read inside the buffer.
    const QRgb centre = buffer.pixel(std::clamp(geometry.CenterX, 0, buffer.width() - 1),
                                     std::clamp(geometry.CenterY, 0, buffer.height() - 1));
    const TColor edge = RGBColor(qRed(centre), qGreen(centre), qBlue(centre));
    const auto &c = geometry.Corners;
    const int edges[4][2] = {{0, 1}, {2, 3}, {3, 4}, {5, 0}};
    for (const auto &e : edges)
        DrawSmoothLine(buffer, c[e[0]].x(), c[e[0]].y(), c[e[1]].x(), c[e[1]].y(), edge, decremental);
}

// The axes, the handles and the box the handles span, drawn over the buffer.
void TColorCube::DrawOverlay(QImage &image) const
{
    const TColorCubeGeometry g = Geometry();
    if (g.Radius <= 0)
        return;
    const TColor axis = decremental ? 0x323232 : 0xE6E6E6;
    const int cx = g.CenterX, cy = g.CenterY, r = g.Radius;
    DrawSmoothLine(image, cx, cy, cx, cy - r + 1, axis, decremental);
    // Two axes slope down at 30 degrees. With the centre at 120, 120 and a radius of 100 this one
    // ends at x = 120 + 98 x 0.866, rounded to 205, and y = 120 + 49 = 169.
    DrawSmoothLine(image, cx, cy, RoundHalfEven(cx + (r - 2) * Cos30), RoundHalfEven(cy + (r - 2) * Sin30), axis,
                   decremental);
    DrawSmoothLine(image, cx, cy, RoundHalfEven(cx - (r - 2) * Cos30), RoundHalfEven(cy + (r - 2) * Sin30), axis,
                   decremental);
    const TColor box = decremental ? clBlack : clWhite;
    const QPoint o(cx, cy);
    // Offsets from the centre, so that the corners of the sub-cube are plain sums.
    const QPoint red = g.RedHandle(color) - o, green = g.GreenHandle(color) - o, blue = g.BlueHandle(color) - o;
    // The edges of the sub-cube between the centre and the colour.
    const QPoint corners[][2] = {
        {o + red, o + red + green},   {o + red, o + red + blue},     {o + green, o + green + red},
        {o + green, o + green + blue}, {o + blue, o + blue + red},    {o + blue, o + blue + green},
        {o + red + green, o + red + green + blue}, {o + red + blue, o + red + green + blue},
        {o + green + blue, o + red + green + blue},
    };
    for (const auto &line : corners)
        if (line[0] != line[1])
            DrawSmoothLine(image, line[0].x(), line[0].y(), line[1].x(), line[1].y(), box, decremental);
}

// A second box on the same spot would invert the first one away in not-xor mode, so handles that
// coincide get one box.
void TColorCube::DrawMarker(QPainter &painter)
{
    const QPoint handles[] = {GetRedHandle(), GetGreenHandle(), GetBlueHandle()};
    for (int i = 0; i < 3; ++i) {
        bool drawn = false;
        for (int j = 0; j < i; ++j)
            drawn = drawn || handles[j] == handles[i];
        if (!drawn)
            painter.drawRect(QRect(handles[i] - QPoint(3, 3), QSize(6, 6)));
    }
}

void TColorCube::paintEvent(QPaintEvent *event)
{
    if (redraw)
        DrawBuffer();
    // The overlay goes on a copy. The buffer keeps the bare cube, so a new colour needs a repaint
    // but no new cube.
    QImage image = buffer;
    DrawOverlay(image);
    QPainter painter(this);
    painter.drawImage(0, 0, image);
    painter.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    painter.setPen(QPen(Qt::black));
    painter.setBrush(Qt::NoBrush);
    DrawMarker(painter);
}

// Up and Down change red, Left and Right blue, or green with Alt. Green's axis points left, so
// Left raises green but lowers blue. Decremental mode turns all the signs round.
void TColorCube::HandleKey(int key, Qt::KeyboardModifiers modifiers)
{
    int step = StepOf(modifiers);
    if (decremental)
        step = -step;
    int red = RedOf(color), green = GreenOf(color), blue = BlueOf(color);
    const bool alt = modifiers & Qt::AltModifier;
    switch (key) {
    case Qt::Key_Up:
        red += step;
        break;
    case Qt::Key_Down:
        red -= step;
        break;
    case Qt::Key_Left:
        (alt ? green : blue) += alt ? step : -step;
        break;
    case Qt::Key_Right:
        (alt ? green : blue) += alt ? -step : step;
        break;
    default:
        return;
    }
    SetColor(RGBColor(std::clamp(red, 0, 255), std::clamp(green, 0, 255), std::clamp(blue, 0, 255)));
}

// The dragged channel takes the channel under the pointer; outside the cube its end.
void TColorCube::DragTo(QPoint point)
{
    const TColorCubeGeometry g = Geometry();
    bool valid;
    const TColor under = g.ColorAt(point.x(), point.y(), valid);
    int channels[3] = {RedOf(color), GreenOf(color), BlueOf(color)};
    if (valid) {
        const int picked[3] = {RedOf(under), GreenOf(under), BlueOf(under)};
        channels[draggedHandle] = picked[draggedHandle];
    } else {
        // Outside the cube the side of the centre decides: red is full above it, green to the
        // left, blue to the right, and the reverse in decremental mode.
        bool full = false;
        if (draggedHandle == 0)
            full = point.y() <= g.CenterY;
        else if (draggedHandle == 1)
            full = point.x() <= g.CenterX;
        else
            full = point.x() >= g.CenterX;
        if (decremental)
            full = !full;
        channels[draggedHandle] = full ? 255 : 0;
    }
    SetColor(RGBColor(channels[0], channels[1], channels[2]));
}

void TColorCube::mousePressEvent(QMouseEvent *event)
{
    setFocus();
    const QPoint p = event->position().toPoint();
    // A handle wins over the cube below it. Pressing one starts a drag and leaves the colour as it
    // is; a press elsewhere on the cube takes all three channels at once and starts no drag.
    draggedHandle = HandleAt(p.x(), p.y());
    if (draggedHandle >= 0) {
        dragging = true;
        SetCursorId(PipetteCursor);
        return;
    }
    bool valid;
    const TColor picked = Geometry().ColorAt(p.x(), p.y(), valid);
    if (valid)
        SetColor(picked);
}

void TColorCube::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    if (dragging && draggedHandle >= 0) {
        SetCursorId(PipetteCursor);
        DragTo(p);
        return;
    }
    SetCursorId(HandleAt(p.x(), p.y()) >= 0 ? PipetteCursor : crArrow);
}
