/*
 * Draws the ring from a frame counter that a timer advances every 100 ms, so one turn takes about
 * 800 ms. SetActive starts or stops that timer, and paintEvent takes the timer's own state as the
 * active flag.
 */
#include "library/trees/finder/SearchAnimation.h"

#include <QPainter>
#include <QtMath>

namespace {
constexpr int DotCount = 8;
}

TSearchAnimation::TSearchAnimation(QWidget *parent) : QWidget(parent)
{
    setFixedSize(80, 60);
    timer.setInterval(100);
    connect(&timer, &QTimer::timeout, this, [this] {
        frame = (frame + 1) % DotCount;
        update();
    });
}

void TSearchAnimation::SetActive(bool value)
{
    if (value)
        timer.start();
    else
        timer.stop();
    update();
}

void TSearchAnimation::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QPointF centre(width() / 2.0, height() / 2.0);
    for (int dot = 0; dot < DotCount; ++dot) {
        const double angle = 2 * M_PI * dot / DotCount;
        // Adding DotCount keeps the remainder from going negative: at frame 2, dot 2 has age 0 and
        // alpha 1, dot 3 has age 7 and alpha 0.125.
        const int age = (frame - dot + DotCount) % DotCount;
        QColor color = palette().color(QPalette::WindowText);
        color.setAlphaF(Active() ? 1.0 - age / double(DotCount) : 0.3);
        painter.setBrush(color);
        painter.drawEllipse(centre + QPointF(std::cos(angle), std::sin(angle)) * 18, 4, 4);
    }
}
