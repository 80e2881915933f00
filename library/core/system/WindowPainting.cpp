/*
 * Fills a widget's background and reports its visible scroll bars; the two functions share no
 * state.
 */
#include "library/core/system/WindowPainting.h"

#include <QAbstractScrollArea>
#include <QPainter>
#include <QScrollBar>
#include <QWidget>

void FillWindowBackground(QWidget *window, QPainter &painter, TColor color)
{
    const TColor fill = color == Colors::clDefault ? Colors::clWindow : color;
    painter.fillRect(QRect(QPoint(0, 0), window->size()), ColorToQColor(fill));
}

TScrollBarsShown DrawWindowScrollBars(QWidget *window, QPainter &painter)
{
    TScrollBarsShown shown;
    // A null window, or one that is not a scroll area, leaves both flags false.
    if (const auto *area = qobject_cast<QAbstractScrollArea *>(window)) {
        shown.HasVert = area->verticalScrollBar()->isVisible();
        shown.HasHorz = area->horizontalScrollBar()->isVisible();
    }
    return shown;
}
