/*
 * Provides the clickable captions and buttons of the drop-down panes, and the raised frame drawn
 * around them. The controls do not take the keyboard focus, and they accept right-button releases
 * and context menu requests so that these do not travel up to the parent widgets. Left clicks
 * reach the pane through OnClick for labels and through QToolButton's clicked signal for buttons.
 */
#include "library/controls/panes/PopupControls.h"

#include "platform/base/Color.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>

TPopupLabel::TPopupLabel(QWidget *parent) : QLabel(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
}

void TPopupLabel::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    // A release outside the label cancels the click, and an unset OnClick is skipped.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && OnClick)
        OnClick(this);
}

void TPopupLabel::contextMenuEvent(QContextMenuEvent *event)
{
    event->accept();
}

TPopupSpeedButton::TPopupSpeedButton(QWidget *parent) : QToolButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAutoRaise(false);
}

void TPopupSpeedButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        event->accept();
        return;
    }
    QToolButton::mouseReleaseEvent(event);
}

void TPopupSpeedButton::contextMenuEvent(QContextMenuEvent *event)
{
    event->accept();
}

TDateSpeedButton::TDateSpeedButton(int kind, QWidget *parent) : TPopupSpeedButton(parent), kind(kind)
{
}

// The classic scroll arrow: a raised frame (sunken and flat while pressed) with the arrow.
void TDateSpeedButton::paintEvent(QPaintEvent *event)
{
    // An icon, once set, replaces the drawn arrow.
    if (!icon().isNull()) {
        TPopupSpeedButton::paintEvent(event);
        return;
    }
    QPainter painter(this);
    const QRect area = rect();
    painter.fillRect(area, ColorToQColor(Colors::clBtnFace));
    if (isDown()) {
        painter.setPen(ColorToQColor(Colors::clBtnShadow));
        painter.drawRect(area.adjusted(0, 0, -1, -1));
    } else {
        DrawRaisedPanel(painter, area);
    }
    QStyleOption option;
    option.initFrom(this);
    // The arrow moves one pixel right and down while pressed.
    option.rect = area.adjusted(2, 2, -2, -2).translated(isDown() ? QPoint(1, 1) : QPoint());
    // Kinds 0 and 2 are the previous month and year.
    const bool left = kind == 0 || kind == 2;
    style()->drawPrimitive(left ? QStyle::PE_IndicatorArrowLeft : QStyle::PE_IndicatorArrowRight, &option, &painter, this);
}

void DrawRaisedPanel(QPainter &painter, const QRect &rect)
{
    painter.fillRect(rect, ColorToQColor(Colors::clBtnFace));
    if (rect.width() < 2 || rect.height() < 2)
        return;
    painter.setPen(ColorToQColor(Colors::clBtnHighlight));
    painter.drawLine(rect.topLeft(), rect.topRight());
    painter.drawLine(rect.topLeft(), rect.bottomLeft());
    // The shadow comes second, so it wins the two corners both colours touch, top right and bottom
    // left.
    painter.setPen(ColorToQColor(Colors::clBtnShadow));
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    painter.drawLine(rect.topRight(), rect.bottomRight());
}
