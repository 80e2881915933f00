/*
 * Provides the painting and input frame that the colour pickers build on. A picture is drawn into
 * a buffer when the redraw flag is set, then copied to the screen with the marker and the focus
 * frame on top. Derived classes fill in DrawBuffer, DrawMarker, GetColorAt and HandleKey. A
 * changed picture calls for RequestRedraw, while a moved marker needs no more than update.
 */
#include "library/trees/colors/ColorPanel.h"

#include <QKeyEvent>
#include <QPainter>
#include <QWheelEvent>

using namespace Colors;

namespace {

QColor ToQColor(TColor color)
{
    const TColor rgb = ColorToRGB(color);
    // Red is the lowest byte, so 0x0000FF is pure red.
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

}  // namespace

TCustomBufferedPanel::TCustomBufferedPanel(QWidget *parent) : QWidget(parent)
{
    // Qt no longer clears the widget before painting, so paintEvent has to cover the whole area.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TCustomBufferedPanel::SetColor(TColor value)
{
    color = value;
    update();
}

void TCustomBufferedPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), ToQColor(color));
}

TNoEraseBKPaintBox::TNoEraseBKPaintBox(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TNoEraseBKPaintBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (OnPaint)
        OnPaint(this, painter);
}

TColorPanel::TColorPanel(QWidget *parent) : TCustomBufferedPanel(parent)
{
    setMinimumSize(12, 12);
    resize(16, 256);
    setFocusPolicy(Qt::StrongFocus);
    // Moves must arrive without a button held, since the pickers change the cursor when it hovers
    // near a marker.
    setMouseTracking(true);
    SetColor(clWindow);
}

TColor TColorPanel::PixelColor(int X, int Y, bool &Valid) const
{
    return GetColorAt(X, Y, Valid);
}

TColor TColorPanel::GetColorAt(int, int, bool &Valid) const
{
    Valid = false;
    return clBlack;
}

void TColorPanel::RequestRedraw()
{
    redraw = true;
    update();
}

// The new image has undefined pixels until DrawBuffer fills it.
void TColorPanel::ResizeBuffer()
{
    buffer = QImage(size(), QImage::Format_RGB32);
}

// Overrides call this first and paint over the fill. The buffer can still be null here when Render
// runs before the first resize event.
void TColorPanel::DrawBuffer()
{
    redraw = false;
    if (buffer.isNull())
        ResizeBuffer();
    buffer.fill(ToQColor(Color()));
}

int TColorPanel::StepOf(Qt::KeyboardModifiers modifiers)
{
    return modifiers & Qt::ControlModifier ? 1 : 10;
}

void TColorPanel::SetCursorId(TCursor id)
{
    cursorId = id;
    setCursor(ScreenCursor(id));
}

void TColorPanel::Changed()
{
    if (OnChange)
        OnChange(this);
}

void TColorPanel::resizeEvent(QResizeEvent *event)
{
    TCustomBufferedPanel::resizeEvent(event);
    ResizeBuffer();
    RequestRedraw();
}

void TColorPanel::PaintPicture(QPainter &painter)
{
    if (redraw)
        DrawBuffer();
    painter.drawImage(0, 0, buffer);
    painter.save();
    // With a black pen this mode inverts the pixels below, which keeps the marker visible on light
    // and dark colours. The restore brings back normal drawing for the focus frame.
    painter.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    painter.setPen(QPen(Qt::black));
    painter.setBrush(Qt::NoBrush);
    DrawMarker(painter);
    painter.restore();
    if (hasFocus()) {
        painter.setPen(QPen(ToQColor(clWindowFrame), 1, Qt::DotLine));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

QImage TColorPanel::Render()
{
    QImage image(size(), QImage::Format_RGB32);
    QPainter painter(&image);
    PaintPicture(painter);
    return image;
}

void TColorPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    PaintPicture(painter);
}

void TColorPanel::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        // These keys are accepted even if HandleKey does nothing with them, so they don't travel
        // on to the parent.
        HandleKey(event->key(), event->modifiers());
        event->accept();
        return;
    default:
        TCustomBufferedPanel::keyPressEvent(event);
    }
}

// Each notch of the wheel is a fine key step: with Alt left or right, with Ctrl right or left,
// else up or down. Qt turns Alt+wheel into a horizontal delta, so both directions count.
void TColorPanel::wheelEvent(QWheelEvent *event)
{
    const QPoint angle = event->angleDelta();
    const int delta = angle.y() != 0 ? angle.y() : angle.x();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    int key;
    if (modifiers & Qt::AltModifier)
        key = delta > 0 ? Qt::Key_Right : Qt::Key_Left;
    else if (modifiers & Qt::ControlModifier)
        key = delta > 0 ? Qt::Key_Left : Qt::Key_Right;
    else
        key = delta > 0 ? Qt::Key_Up : Qt::Key_Down;
    // A delta of 240 makes two steps, one below 120 none. Ctrl is added so that StepOf returns 1;
    // the key was chosen before that.
    for (int notch = std::abs(delta) / 120; notch > 0; --notch)
        HandleKey(key, modifiers | Qt::ControlModifier);
    event->accept();
}

void TColorPanel::mouseReleaseEvent(QMouseEvent *event)
{
    dragging = false;
    SetCursorId(crArrow);
    TCustomBufferedPanel::mouseReleaseEvent(event);
}

void TColorPanel::focusInEvent(QFocusEvent *event)
{
    TCustomBufferedPanel::focusInEvent(event);
    // The dotted frame depends on the focus, so gaining or losing it needs a repaint.
    update();
}

void TColorPanel::focusOutEvent(QFocusEvent *event)
{
    TCustomBufferedPanel::focusOutEvent(event);
    update();
}
