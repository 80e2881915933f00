/*
 * Drives a mouse drag as a nested input loop: moves go to OnMove, key presses to OnKey, and the
 * release of the left button quits. The handler returns true for every event it gets, so none is
 * passed on from here.
 */
#include "library/map/editing/EditDragLoop.h"

#include "platform/ui/events/ModalInputLoop.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

void TEditDragLoop::Run(QWidget &view)
{
    TModalInputLoop loop(view);
    loop.Run([&](QObject *receiver, QEvent *event) {
        switch (event->type()) {
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease: {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            // The event's own position is exact for the view; others go through the screen.
            const QPoint at = receiver == &view
                                  ? mouse->position().toPoint()
                                  : view.mapFromGlobal(mouse->globalPosition().toPoint());
            // Stored before the handler is called and also for a release, so the caller can
            // compare LastPoint with the press point after Run. A release does not call OnMove.
            LastPoint = {at.x(), at.y()};
            LastShift = mouse->modifiers();
            if (event->type() == QEvent::MouseMove) {
                if (OnMove)
                    OnMove(LastPoint, LastShift);
            } else if (mouse->button() == Qt::LeftButton) {
                // Releases of other buttons just update the point, and the drag goes on.
                loop.Quit();
            }
            return true;
        }
        case QEvent::KeyPress:
            if (OnKey)
                OnKey(static_cast<QKeyEvent *>(event)->key());
            return true;
        default:
            return true;
        }
    });
}
