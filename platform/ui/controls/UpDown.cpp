/*
 * Stacks two auto-repeating tool buttons and turns each of their clicks into one OnClick call that
 * carries the direction.
 */
#include "platform/ui/controls/UpDown.h"

#include <QToolButton>

TUpDown::TUpDown(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    up = MakeArrow(Qt::UpArrow, btNext);
    down = MakeArrow(Qt::DownArrow, btPrev);
}

QToolButton *TUpDown::MakeArrow(Qt::ArrowType arrow, TUDBtnType button)
{
    auto *result = new QToolButton(this);
    result->setArrowType(arrow);
    result->setAutoRepeat(true);
    result->setFocusPolicy(Qt::NoFocus);
    connect(result, &QToolButton::clicked, this, [this, button] {
        if (OnClick)
            OnClick(this, button);
    });
    return result;
}

void TUpDown::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The up arrow gets the odd pixel: a height of 21 splits into 11 and 10, leaving no gap.
    const int upHeight = (height() + 1) / 2;
    up->setGeometry(0, 0, width(), upHeight);
    down->setGeometry(0, upHeight, width(), height() - upHeight);
}
