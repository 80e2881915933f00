/*
 * Runs drag and drop inside the application, as an event filter on qApp from BeginDrag until
 * Finish. BeginDrag makes the state Pending, a long enough mouse move makes it Dragging, and
 * Finish brings it back to Idle after a drop, a cancel or a plain click. The source supplies the
 * dragged object and hears the end of a started drag; the target under the cursor is told of
 * enter, move, leave and drop. All of this is held in the one shared manager, so only one drag
 * runs at a time.
 */
#include "platform/ui/controls/DragManager.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

TCursor TDragObject::GetDragCursor(bool Accepted, QPoint)
{
    return Accepted ? crDrag : crNoDrop;
}

TDragManager &TDragManager::Instance()
{
    static TDragManager *manager = new TDragManager;
    return *manager;
}

void TDragManager::BeginDrag(QWidget *SourceWidget, TDragSource *Source, QPoint GlobalPress)
{
    // Ends an earlier drag while its fields are still set, so that its source and target are told.
    CancelDrag();
    sourceWidget = SourceWidget;
    source = Source;
    pressPoint = GlobalPress;
    state = State::Pending;
    qApp->installEventFilter(this);
}

void TDragManager::CancelDrag()
{
    if (state == State::Dragging)
        Finish(false);
    else if (state == State::Pending)
        Finish(false);
}

QWidget *TDragManager::TargetWidgetAt(QPoint global, TDragTarget *&found)
{
    found = nullptr;
    // Climbs from the innermost widget, so a plain label inside a target panel leads to the panel.
    for (QWidget *widget = QApplication::widgetAt(global); widget; widget = widget->parentWidget())
        if ((found = dynamic_cast<TDragTarget *>(widget)))
            return widget;
    return nullptr;
}

void TDragManager::Start()
{
    if (!sourceWidget || !source) {
        Finish(false);
        return;
    }
    object = source->DragSourceStart();
    // The source may refuse by returning no object. The state is still Pending then, so Finish
    // does not call DragSourceEnd.
    if (!object) {
        Finish(false);
        return;
    }
    state = State::Dragging;
}

void TDragManager::Move(QPoint global)
{
    TDragTarget *next = nullptr;
    QWidget *nextWidget = TargetWidgetAt(global, next);
    // The old target hears the leave before the new one hears the enter; over the same widget it
    // is a move.
    if (nextWidget != targetWidget) {
        if (targetWidget && target)
            target->DragTargetOver(*object, global, dsDragLeave);
        targetWidget = nextWidget;
        target = next;
        accepted = target && target->DragTargetOver(*object, global, dsDragEnter);
    } else {
        accepted = target && target->DragTargetOver(*object, global, dsDragMove);
    }
    if (object)
        ShowCursor(object->GetDragCursor(accepted, global));
}

void TDragManager::Drop(QPoint global)
{
    // Brings target and acceptance up to date for the point of release, which may differ from the
    // last move.
    Move(global);
    const bool dropping = accepted && targetWidget && target;
    if (dropping)
        target->DragTargetDrop(*object, global);
    Finish(dropping);
}

void TDragManager::Finish(bool dropped)
{
    const bool started = state == State::Dragging;
    // A target that got the drop is not told of a leave as well.
    if (started && !dropped && targetWidget && target && object)
        target->DragTargetOver(*object, QCursor::pos(), dsDragLeave);
    state = State::Idle;
    qApp->removeEventFilter(this);
    if (cursorShown) {
        QApplication::restoreOverrideCursor();
        cursorShown = false;
    }
    cursor = crDefault;
    // Copied before the fields are cleared, because the source is called last, when the manager is
    // idle again and can take a new BeginDrag from inside DragSourceEnd.
    TDragSource *endingSource = source;
    const bool sourceAlive = !sourceWidget.isNull();
    source = nullptr;
    sourceWidget = nullptr;
    targetWidget = nullptr;
    target = nullptr;
    accepted = false;
    object.reset();
    if (started && sourceAlive && endingSource)
        endingSource->DragSourceEnd(dropped);
}

void TDragManager::ShowCursor(TCursor id)
{
    cursor = id;
    // Override cursors form a stack. Only the first is pushed and later ones replace it, so the
    // single restore in Finish is enough.
    if (cursorShown) {
        QApplication::changeOverrideCursor(ScreenCursor(id));
    } else {
        QApplication::setOverrideCursor(ScreenCursor(id));
        cursorShown = true;
    }
}

bool TDragManager::eventFilter(QObject *watched, QEvent *event)
{
    // Qt also passes mouse events through this filter for the native window object; only those for
    // widgets count.
    if (!watched->isWidgetType())
        return false;
    switch (event->type()) {
    case QEvent::MouseMove: {
        const QPoint global = static_cast<QMouseEvent *>(event)->globalPosition().toPoint();
        if (state == State::Pending) {
            // With a start distance of 10, a move by (6, 3) is 9 and still a click, while (6, 4)
            // starts the drag.
            if ((global - pressPoint).manhattanLength() < QApplication::startDragDistance())
                return false;
            Start();
        }
        // Checked anew because Start may have failed; if it succeeded, this same move already
        // looks for a target.
        if (state == State::Dragging) {
            Move(global);
            return true;
        }
        return false;
    }
    case QEvent::MouseButtonRelease: {
        if (static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton)
            return false;
        if (state == State::Dragging) {
            Drop(static_cast<QMouseEvent *>(event)->globalPosition().toPoint());
            return true;
        }
        // Released before the drag began: the manager stops watching and the widget still gets its
        // click.
        Finish(false);
        return false;
    }
    case QEvent::KeyPress:
        if (state == State::Dragging && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
            Finish(false);
            return true;
        }
        return false;
    default:
        return false;
    }
}
