/*
 * Paints the button in two layers, a face and then either a glyph or a down arrow on top. The
 * pressed, hot and enabled state is read afresh at each paint, so only a change of glyph has to
 * ask for a repaint itself.
 */
#include "library/controls/edits/ComboSpeedButton.h"

#include "platform/ui/drawing/Canvas.h"
#include "platform/ui/events/PlatformHooks.h"

#include <QPainter>
#include <QStyleOption>

TComboSpeedButton::TComboSpeedButton(QWidget *parent) : QAbstractButton(parent)
{
    // A click leaves the keyboard focus where it is, so the button does not take it from the edit.
    setFocusPolicy(Qt::NoFocus);
}

void TComboSpeedButton::SetGlyph(const QPixmap &value)
{
    glyph = value;
    update();
}

std::uint8_t TComboSpeedButton::ArrowKind() const
{
    const bool hot = underMouse();
    if (isDown())
        return hot ? 5 : 4;
    return hot ? 2 : 0;
}

void TComboSpeedButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOptionButton panel;
    panel.initFrom(this);
    panel.state |= isDown() ? QStyle::State_Sunken : QStyle::State_Raised;
    if (glyph.isNull() && DropDownArrowPainter) {
        TCanvas canvas(painter);
        CallDropDownArrowPainter(ArrowKind(), canvas, rect());
    } else {
        style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &panel, &painter, this);
    }
    const int shift = isDown() ? 1 : 0;
    if (!glyph.isNull()) {
        const QPixmap shown = isEnabled() ? glyph : style()->generatedIconPixmap(QIcon::Disabled, glyph, &panel);
        // The size is in logical pixels: a 32-pixel glyph at ratio 2 counts as 16 and starts at 2
        // in a 20-wide button, or at 3 while pressed.
        const QSize size = glyph.deviceIndependentSize().toSize();
        const QPoint at((width() - size.width()) / 2 + shift, (height() - size.height()) / 2 + shift);
        painter.drawPixmap(at, shown);
        return;
    }
    QStyleOption arrow;
    arrow.initFrom(this);
    arrow.rect = rect().adjusted(3 + shift, 3 + shift, -3 + shift, -3 + shift);
    style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, &painter, this);
}
