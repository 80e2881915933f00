/*
 * Keeps an off-screen picture of a control and copies it to the screen. Drawing and showing go
 * through Bitmap(), which first fits the picture to the control and runs compose if it is out of
 * date. ShowNow then repaints at once, while Invalidate only schedules a repaint.
 */
#include "platform/ui/drawing/ScreenMirror.h"

#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

TScreenMirror::TScreenMirror(QWidget &control, std::function<void()> compose)
    : control(control), compose(std::move(compose))
{
}

TOffscreenBitmap &TScreenMirror::Bitmap()
{
    // At least one pixel each way, so the mirror's painter can open.
    const int width = std::max(control.width(), 1);
    const int height = std::max(control.height(), 1);
    if (mirror.Width() != width || mirror.Height() != height) {
        mirror.SetSize(width, height);
        needsCompose = true;
    }
    if (needsCompose && !composing) {
        // The flag is cleared first, so an Invalidate during compose asks for another round;
        // composing lets compose itself call Bitmap() without recursing.
        needsCompose = false;
        composing = true;
        try {
            compose();
        } catch (...) {
            composing = false;
            throw;
        }
        composing = false;
    }
    return mirror;
}

void TScreenMirror::Invalidate()
{
    needsCompose = true;
    control.update();
}

void TScreenMirror::ShowNow()
{
    Bitmap();
    control.repaint();
}

void TScreenMirror::ShowNow(const TRect &rect)
{
    Bitmap();
    control.repaint(rect.Left, rect.Top, rect.Right - rect.Left, rect.Bottom - rect.Top);
}

void TScreenMirror::PaintEvent(QPaintEvent *event)
{
    TOffscreenBitmap &picture = Bitmap();
    QPainter screen(&control);
    screen.drawImage(event->rect().topLeft(), picture.Image(), event->rect());
}
