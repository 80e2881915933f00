/*
 * Implements three pickers on top of TColorPanel: a brightness slider, a hue strip, field or
 * wheel, and a saturation and brightness square. Each turns mouse and key input into a new marker
 * or value, passes it through a clamp or a geometry object, and reports a real change through
 * OnChange. A circle can be linked to a slider: it hands the slider its colour and brightness
 * without raising the slider's event, and its own geometry reads the slider's value. Markers of
 * the circle and the square are kept relative to the drawing area, not to the control.
 */
#include "library/trees/colors/ColorPickers.h"

#include "library/controls/drawing/ColorBlending.h"
#include "library/trees/colors/ColorValues.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

using namespace Colors;

namespace {

QRgb ToRgb(TColor color)
{
    return qRgb(RedOf(color), GreenOf(color), BlueOf(color));
}

TColor FromRgb(QRgb rgb)
{
    return RGBColor(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

// Anything but Left, Up and Right counts as Down, so callers filter with IsArrow first.
TPickerKey PickerKey(int key)
{
    switch (key) {
    case Qt::Key_Left:
        return pkLeft;
    case Qt::Key_Up:
        return pkUp;
    case Qt::Key_Right:
        return pkRight;
    default:
        return pkDown;
    }
}

bool IsArrow(int key)
{
    return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
}

}  // namespace

// --- brightness slider -----------------------------------------------------------------

TColorMultiplier::TColorMultiplier(QWidget *parent) : TColorPanel(parent)
{
    resize(26, 266);
}

void TColorMultiplier::SetValue(double v)
{
    // Clamping comes before the comparison, so pushing against an end of the range raises no
    // event.
    v = std::clamp(v, 0.0, 1.0);
    if (v == value)
        return;
    value = v;
    update();
    Changed();
}

// For the linked circle, which has already changed its own colour: raising OnChange here would
// report the same change a second time.
void TColorMultiplier::SetValueQuietly(double v)
{
    value = std::clamp(v, 0.0, 1.0);
    update();
}

// Splits a colour into a brightness for the marker and a full-brightness colour for the gradient.
// 128, 0, 0 gives the value 128 / 255, about 0.502, and the gradient colour 255, 0, 0. No event is
// raised.
void TColorMultiplier::SetMultiColor(TColor color)
{
    const THsvColor hsv = ColorToHsv(color);
    value = hsv.V / 255.0;
    multiColor = HsvToColor(hsv.H, hsv.S, 255);
    RequestRedraw();
}

void TColorMultiplier::DrawBuffer()
{
    TColorPanel::DrawBuffer();
    const int h = height();
    if (h <= 10)
        return;
    // A margin of 5 stays in the background colour around the gradient. At the default 26 x 266
    // the rows run from 5 to 261 and the columns from 5 to 20.
    for (int row = 5; row <= h - 5 && row < buffer.height(); ++row) {
        const QRgb rgb = ToRgb(MultiplierRowColor(multiColor, row, h));
        for (int column = 5; column <= width() - 6; ++column)
            buffer.setPixel(column, row, rgb);
    }
}

void TColorMultiplier::DrawMarker(QPainter &painter)
{
    const int y = MultiplierMarkerY(value, height());
    painter.drawRect(QRect(QPoint(1, y - 4), QPoint(width() - 2, y + 3)));
}

// The modifiers are ignored: the arrows always step by 1 / 255 and the page keys by 20 / 255. Left
// and Right do nothing, and so does the wheel with Ctrl or Alt, which arrives as those keys.
void TColorMultiplier::HandleKey(int key, Qt::KeyboardModifiers)
{
    switch (key) {
    case Qt::Key_PageUp:
        SetValue(value + 20 / 255.0);
        break;
    case Qt::Key_PageDown:
        SetValue(value - 20 / 255.0);
        break;
    case Qt::Key_Up:
        SetValue(value + 1 / 255.0);
        break;
    case Qt::Key_Down:
        SetValue(value - 1 / 255.0);
        break;
    default:
        break;
    }
}

void TColorMultiplier::mousePressEvent(QMouseEvent *event)
{
    setFocus();
    // The value jumps to the pressed row at once; the marker need not be hit first.
    SetValue(MultiplierValueAt(event->position().toPoint().y(), height()));
    dragging = true;
    SetCursorId(PipetteCursor);
}

void TColorMultiplier::mouseMoveEvent(QMouseEvent *event)
{
    const int y = event->position().toPoint().y();
    if (dragging) {
        SetValue(MultiplierValueAt(y, height()));
        return;
    }
    // Less than 5 rows away matches the marker box, which reaches 4 rows to each side.
    SetCursorId(std::abs(y - MultiplierMarkerY(value, height())) < 5 ? PipetteCursor : crArrow);
}

// --- hue strip, field and wheel --------------------------------------------------------

TColorCircle::TColorCircle(QWidget *parent) : TColorPanel(parent)
{
    // Gives the area and the marker their first values, since Qt holds back the resize event until
    // the widget is shown.
    UpdateArea();
}

// A snapshot built at each call, so it follows the type, the area and the slider. Without a slider
// the last value is -1.
TColorCircleGeometry TColorCircle::Geometry() const
{
    return {type, area, insideRadius, multiplier ? multiplier->Value() : -1};
}

void TColorCircle::SetColorCircleType(TColorCircleType value)
{
    if (value == type)
        return;
    type = value;
    UpdateArea();
}

void TColorCircle::SetInsideRadius(int value)
{
    insideRadius = value;
    RequestRedraw();
}

void TColorCircle::SetWithControl(bool value)
{
    withControl = value;
    UpdateArea();
}

// Matters to the horizontal field alone, where DrawBuffer then computes each pixel instead of one
// colour per column.
void TColorCircle::SetDecLightness(bool value)
{
    decLightness = value;
    RequestRedraw();
}

void TColorCircle::SetColorMultiplier(TColorMultiplier *value)
{
    multiplier = value;
    if (multiplier)
        multiplier->SetMultiColor(color);
    RequestRedraw();
}

// The drawing rectangle: the client area, inset by 5 with WithControl.
void TColorCircle::UpdateArea()
{
    const QRect client(0, 0, width(), height());
    const QRect inset = withControl ? client.adjusted(5, 5, -5, -5) : client;
    // A control too small for the inset keeps its previous area: with the inset, a width of 8
    // would leave -2.
    if (inset.width() <= 0 || inset.height() <= 0)
        return;
    area = inset;
    // The marker is relative to the area, so it is placed again from the colour, which itself does
    // not change.
    PlaceMarker(true);
    if (multiplier)
        multiplier->SetMultiColor(color);
    RequestRedraw();
}

void TColorCircle::ResizeBuffer()
{
    TColorPanel::ResizeBuffer();
    // Runs after the new buffer exists and keeps the area in step with the control's size.
    UpdateArea();
}

TColor TColorCircle::GetColorAt(int X, int Y, bool &Valid) const
{
    // The geometry counts from the area's corner, the caller from the control's.
    return Geometry().ColorAt(X - area.left(), Y - area.top(), Valid);
}

// For a colour that comes from outside: the marker is worked out from it and the slider follows.
// Hides the base's SetColor, which sets the background.
void TColorCircle::SetColor(TColor value)
{
    if (value == color)
        return;
    color = value;
    PlaceMarker(true);
    update();
    Changed();
}

// For a colour read at the marker. The marker stays where the user put it, since working it out
// again from a rounded colour could shift it.
void TColorCircle::SetPickedColor(TColor value)
{
    if (value == color)
        return;
    color = value;
    update();
    Changed();
}

void TColorCircle::PlaceMarker(bool MoveMarker)
{
    if (MoveMarker)
        marker = Geometry().MarkerFor(color, width());
    const double v = ColorToHsv(color).V / 255.0;
    // The exact comparison works because SetMultiColor stores the same quotient, V / 255.0. A new
    // slider value also changes what Geometry returns, hence the redraw.
    if (multiplier && multiplier->Value() != v) {
        multiplier->SetValueQuietly(v);
        RequestRedraw();
    }
}

void TColorCircle::PickAtMarker()
{
    bool valid;
    const TColor picked = Geometry().ColorAt(marker.x(), marker.y(), valid);
    // Where the geometry has no colour at the marker, the old one stays.
    if (valid)
        SetPickedColor(picked);
}

void TColorCircle::MoveMarker(QPoint point)
{
    // The polar state belongs to a run of arrow keys. Any other move ends that run, so it is
    // dropped even if the marker stays put.
    polar.Reset();
    const QPoint moved = Geometry().Constrain(point);
    if (moved == marker)
        return;
    marker = moved;
    // The marker is stored before this call, so an OnChange handler already sees the new position.
    PickAtMarker();
    update();
}

void TColorCircle::DrawWheel()
{
    const TColorCircleGeometry geometry = Geometry();
    const int m = std::min(geometry.Width / 2, geometry.Height / 2);
    for (int y = 0; y <= geometry.Height; ++y) {
        for (int x = 0; x <= geometry.Width; ++x) {
            const int px = x + area.left(), py = y + area.top();
            // The loops include Width and Height themselves, so a point can fall just outside the
            // buffer.
            if (px >= buffer.width() || py >= buffer.height())
                continue;
            bool valid;
            const TColor pixel = geometry.ColorAt(x, y, valid);
            if (!valid)
                continue;
            // Smooths the last pixel of the rim. With m = 128 and a distance of 127.25 the rim is
            // -0.25, and the weights passed are 0.75 for the wheel and 0.25 for what is in the
            // buffer. That must already be the background, which DrawBuffer fills first.
            const double rim = m - std::hypot(x - geometry.CenterX, y - geometry.CenterY) - 1;
            if (rim > -1 && rim < 0) {
                const double w = std::abs(rim);
                buffer.setPixel(px, py, ToRgb(BlendColorsF(pixel, FromRgb(buffer.pixel(px, py)), 1 - w, w)));
            } else {
                buffer.setPixel(px, py, ToRgb(pixel));
            }
        }
    }
}

void TColorCircle::DrawBuffer()
{
    TColorPanel::DrawBuffer();
    if (area.width() <= 0 || area.height() <= 0)
        return;
    const TColorCircleGeometry geometry = Geometry();
    // Opened after the base call, because that call may replace a null buffer.
    QPainter painter(&buffer);
    switch (type) {
    case ccVerticalBar:
        for (int y = 0; y <= geometry.Height; ++y) {
            bool valid;
            // A row has one colour, so the point at x = 0 stands for all of it.
            painter.setPen(QColor(ToRgb(geometry.ColorAt(0, y, valid))));
            painter.drawLine(area.left(), area.top() + y, area.right(), area.top() + y);
        }
        break;
    case ccHorizontalBar:
        for (int x = 0; x <= geometry.Width; ++x) {
            if (decLightness) {
                for (int y = 0; y <= geometry.Height; ++y) {
                    bool valid;
                    const QRgb rgb = ToRgb(geometry.ColorAt(x, y, valid));
                    if (x + area.left() < buffer.width() && y + area.top() < buffer.height())
                        buffer.setPixel(x + area.left(), y + area.top(), rgb);
                }
            } else {
                bool valid;
                painter.setPen(QColor(ToRgb(geometry.ColorAt(x, 0, valid))));
                painter.drawLine(area.left() + x, area.top(), area.left() + x, area.bottom());
            }
        }
        break;
    case ccCircle:
        // DrawWheel reads and writes the pixels directly, so the painter lets go of the buffer
        // first.
        painter.end();
        DrawWheel();
        break;
    }
}

void TColorCircle::DrawMarker(QPainter &painter)
{
    if (!withControl)
        return;
    const int x = marker.x() + area.left(), y = marker.y() + area.top();
    // The strip's box spans the whole width, since just its height carries meaning.
    if (type == ccVerticalBar)
        painter.drawRect(QRect(QPoint(1, y - 4), QPoint(width() - 2, y + 3)));
    else
        painter.drawRect(QRect(QPoint(x - 3, y - 4), QPoint(x + 3, y + 3)));
}

void TColorCircle::HandleKey(int key, Qt::KeyboardModifiers modifiers)
{
    if (!IsArrow(key))
        return;
    const int step = StepOf(modifiers);
    if (type != ccCircle) {
        QPoint p = marker;
        switch (key) {
        case Qt::Key_Left:
            p.rx() -= step;
            break;
        case Qt::Key_Up:
            p.ry() -= step;
            break;
        case Qt::Key_Right:
            p.rx() += step;
            break;
        default:
            p.ry() += step;
        }
        MoveMarker(p);
        return;
    }
    // MoveMarker clears polar, so the step works on a copy that is put back afterwards. Without it
    // each key press would start again from the rounded marker.
    TPolarState state = polar;
    const QPoint p = PolarKeyStep(Geometry(), marker, state, PickerKey(key), step);
    MoveMarker(p);
    polar = state;
}

void TColorCircle::mousePressEvent(QMouseEvent *event)
{
    setFocus();
    MoveMarker(event->position().toPoint() - area.topLeft());
    dragging = true;
    SetCursorId(PipetteCursor);
    // Paints at once instead of waiting for the event loop, so the marker keeps up with the
    // pointer.
    repaint();
}

void TColorCircle::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint() - area.topLeft();
    if (dragging) {
        SetCursorId(PipetteCursor);
        MoveMarker(p);
        repaint();
        return;
    }
    const bool nearX = std::abs(p.x() - marker.x()) <= 4, nearY = std::abs(p.y() - marker.y()) <= 4;
    // A bar counts the distance along its own axis; the wheel needs both to be near.
    const bool near = type == ccVerticalBar ? nearY : type == ccHorizontalBar ? nearX : nearX && nearY;
    SetCursorId(near ? PipetteCursor : crArrow);
}

// --- saturation and brightness square --------------------------------------------------

TColorBar::TColorBar(QWidget *parent) : TColorPanel(parent)
{
    // The starting size from which ResizeBuffer scales the marker the first time.
    lastSize = size();
}

// The square's picture depends on the hue, so it is drawn again when the hue differs. The marker
// is not touched.
void TColorBar::SetHue(TColor color)
{
    const int h = ColorToHsv(color).H;
    if (h != hue) {
        hue = h;
        RequestRedraw();
    }
    update();
}

int TColorBar::GetSaturation() const
{
    return Geometry().Saturation(marker);
}

int TColorBar::GetBrightness() const
{
    return Geometry().Brightness(marker);
}

// Moves the marker without raising OnChange and leaves the hue alone; a new hue needs SetHue as
// well.
void TColorBar::SetColor(TColor color)
{
    marker = Geometry().MarkerFor(color);
    update();
}

void TColorBar::MoveMarker(QPoint point)
{
    const QPoint moved = Geometry().Constrain(point);
    if (moved == marker)
        return;
    marker = moved;
    update();
    // Comes last, so a handler that asks for the saturation and brightness gets the new ones.
    Changed();
}

// The marker keeps its place in proportion when the square changes size. The colour it
// stands for stays the same, so no change is reported.
void TColorBar::ResizeBuffer()
{
    TColorPanel::ResizeBuffer();
    // The 5-pixel frame on each side is not part of the scale, and the lower limit of 1 prevents a
    // division by zero. Going from a width of 266 to 138 scales by 128 / 256, so a marker at 100
    // moves to 50.
    const double oldW = std::max(lastSize.width() - 10, 1), oldH = std::max(lastSize.height() - 10, 1);
    const double newW = std::max(width() - 10, 1), newH = std::max(height() - 10, 1);
    // Stored now, so that another call at the same size scales by 1.
    lastSize = size();
    marker = Geometry().Constrain({RoundHalfEven(marker.x() * newW / oldW), RoundHalfEven(marker.y() * newH / oldH)});
    update();
}

TColor TColorBar::GetColorAt(int X, int Y, bool &Valid) const
{
    Valid = true;
    return Geometry().ColorAt(X - 5, Y - 5);
}

void TColorBar::DrawBuffer()
{
    TColorPanel::DrawBuffer();
    // At 11 pixels a single row or column remains inside the frame, below that none.
    if (width() < 11 || height() < 11)
        return;
    const TColorBarGeometry geometry = Geometry();
    for (int y = 5; y <= height() - 6; ++y)
        for (int x = 5; x <= width() - 6; ++x)
            buffer.setPixel(x, y, ToRgb(geometry.ColorAt(x - 5, y - 5)));
}

void TColorBar::DrawMarker(QPainter &painter)
{
    // The marker counts from inside the 5-pixel frame, so its point on the control is marker + 5,
    // which this box surrounds.
    painter.drawRect(QRect(QPoint(marker.x() + 2, marker.y() + 2), QPoint(marker.x() + 8, marker.y() + 8)));
}

void TColorBar::HandleKey(int key, Qt::KeyboardModifiers modifiers)
{
    if (!IsArrow(key))
        return;
    const int step = StepOf(modifiers);
    QPoint p = marker;
    if (key == Qt::Key_Left)
        p.rx() -= step;
    else if (key == Qt::Key_Right)
        p.rx() += step;
    else if (key == Qt::Key_Up)
        p.ry() -= step;
    else
        p.ry() += step;
    // The step may lead outside the square; MoveMarker constrains it and stays silent if nothing
    // changes.
    MoveMarker(p);
}

void TColorBar::mousePressEvent(QMouseEvent *event)
{
    setFocus();
    MoveMarker(event->position().toPoint() - QPoint(5, 5));
    dragging = true;
    SetCursorId(PipetteCursor);
}

void TColorBar::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint() - QPoint(5, 5);
    if (dragging) {
        MoveMarker(p);
        return;
    }
    SetCursorId(std::abs(p.x() - marker.x()) <= 4 && std::abs(p.y() - marker.y()) <= 4 ? PipetteCursor
                                                                                          : crArrow);
}
