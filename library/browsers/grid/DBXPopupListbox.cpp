/*
 * A top-level list in which typing moves the current row to the first item that starts with the
 * typed text, and a mouse release reports back through OnCloseUp. keyPressEvent feeds single
 * characters, with the clock's time, to the search.
 */
#include "library/browsers/grid/DBXPopupListbox.h"

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>

namespace {

qint64 SteadyMilliseconds()
{
    static QElapsedTimer timer;
    if (!timer.isValid())
        timer.start();
    // The offset makes even the first reading exceed restartMs, so measured from zero it already
    // counts as a fresh start.
    return timer.elapsed() + TIncrementalSearch::restartMs + 1;
}

}

TDBXPopupListbox::TDBXPopupListbox(QWidget *parent)
    : QListWidget(parent), clock(SteadyMilliseconds)
{
    setObjectName(QStringLiteral("PickList"));
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFrameShape(QFrame::Box);
    setUniformItemSizes(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

QStringList TDBXPopupListbox::Items() const
{
    QStringList items;
    for (int i = 0; i < count(); ++i)
        items << item(i)->text();
    return items;
}

void TDBXPopupListbox::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Escape) {
        search.Clear();
        QListWidget::keyPressEvent(event);
        return;
    }
    const QString typed = event->text();
    if (typed.size() == 1 && search.Type(typed[0], clock())) {
        // With no match the row stays, but the character remains in the search text.
        const int found = search.FindIn(Items());
        if (found >= 0)
            setCurrentRow(found);
        return;
    }
    QListWidget::keyPressEvent(event);
}

void TDBXPopupListbox::mouseReleaseEvent(QMouseEvent *event)
{
    QListWidget::mouseReleaseEvent(event);
    if (OnCloseUp)
        OnCloseUp(rect().contains(event->position().toPoint()));
}
