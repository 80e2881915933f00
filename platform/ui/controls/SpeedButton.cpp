/*
 * Paints a toolbar button and runs its click and group behaviour. A left press sets just the
 * pressed look; a release inside the button leads to Click, which toggles a grouped button through
 * SetDown and then calls OnClick. A button going down hands itself to ButtonPressed of its
 * siblings. These are searched for among the parent's direct children each time, so there is no
 * group object to keep in step.
 */
#include "platform/ui/controls/SpeedButton.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

TSpeedButton::TSpeedButton(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
    resize(23, 22);
}

QList<TSpeedButton *> TSpeedButton::GroupSiblings() const
{
    QList<TSpeedButton *> siblings;
    if (groupIndex == 0 || !parentWidget())
        return siblings;
    for (TSpeedButton *button : parentWidget()->findChildren<TSpeedButton *>(Qt::FindDirectChildrenOnly))
        if (button != this && button->groupIndex == groupIndex)
            siblings.append(button);
    return siblings;
}

void TSpeedButton::SetDown(bool value)
{
    if (groupIndex == 0)
        value = false;
    if (value == down)
        return;
    // Without allowAllUp a click on the down button of a group changes nothing here, though Click
    // still goes on to OnClick.
    if (!value && !allowAllUp)
        return;
    down = value;
    if (down)
        UpdateExclusive();
    update();
}

void TSpeedButton::ForceUp()
{
    if (!down)
        return;
    down = false;
    update();
}

void TSpeedButton::UpdateExclusive()
{
    for (TSpeedButton *button : GroupSiblings())
        button->ButtonPressed(this);
}

void TSpeedButton::ButtonPressed(TSpeedButton *Sender)
{
    if (Sender->groupIndex != groupIndex)
        return;
    // Of two down buttons the sender stays down. The flag is cleared directly because
    // SetDown(false) would be refused without allowAllUp.
    if (down && Sender->down) {
        down = false;
        update();
    }
    allowAllUp = Sender->allowAllUp;
}

void TSpeedButton::SetGroupIndex(int value)
{
    if (value == groupIndex)
        return;
    groupIndex = value;
    // A down button that joins a group puts up the one that was down there, while an ungrouped
    // button cannot stay down.
    if (groupIndex == 0)
        down = false;
    else if (down)
        UpdateExclusive();
    update();
}

void TSpeedButton::SetAllowAllUp(bool value)
{
    allowAllUp = value;
    for (TSpeedButton *button : GroupSiblings())
        button->allowAllUp = value;
}

void TSpeedButton::SetFlat(bool value)
{
    flat = value;
    update();
}

void TSpeedButton::SetGlyph(const QImage &value)
{
    glyph = value;
    update();
}

void TSpeedButton::Click()
{
    if (groupIndex != 0)
        SetDown(!down);
    if (OnClick)
        OnClick(this);
}

void TSpeedButton::PaintButton(QPainter &painter)
{
    QStyleOptionButton option;
    option.initFrom(this);
    option.rect = rect();
    const bool sunken = down || pressed;
    if (sunken)
        option.state |= QStyle::State_Sunken;
    else
        option.state |= QStyle::State_Raised;
    if (down)
        option.state |= QStyle::State_On;
    if (!flat || sunken || mouseInside)
        style()->drawPrimitive(QStyle::PE_PanelButtonTool, &option, &painter, this);
    if (glyph.isNull())
        return;
    const QPoint shift = sunken ? QPoint(1, 1) : QPoint();
    // A 16 by 16 glyph in the default 23 by 22 button starts at (3, 3), and at (4, 4) when sunken.
    const QPoint origin((width() - glyph.width()) / 2, (height() - glyph.height()) / 2);
    if (isEnabled()) {
        painter.drawImage(origin + shift, glyph);
    } else {
        painter.setOpacity(0.35);
        painter.drawImage(origin, glyph);
        painter.setOpacity(1.0);
    }
}

void TSpeedButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    PaintButton(painter);
}

void TSpeedButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !isEnabled())
        return;
    pressed = true;
    update();
}

void TSpeedButton::mouseReleaseEvent(QMouseEvent *event)
{
    // The flag is clear when the press began elsewhere or the button was disabled in between, so
    // such a release is no click.
    if (event->button() != Qt::LeftButton || !pressed)
        return;
    pressed = false;
    update();
    if (rect().contains(event->position().toPoint()))
        Click();
}

void TSpeedButton::enterEvent(QEnterEvent *)
{
    mouseInside = true;
    update();
}

void TSpeedButton::leaveEvent(QEvent *)
{
    mouseInside = false;
    update();
}

void TSpeedButton::changeEvent(QEvent *event)
{
    // A disabled widget gets no mouse release, so the pressed look would otherwise remain.
    if (event->type() == QEvent::EnabledChange && !isEnabled())
        pressed = false;
    QWidget::changeEvent(event);
}
