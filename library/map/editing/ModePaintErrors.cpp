/*
 * Defers an error to the event loop with a zero timer, so it is displayed after the current paint
 * has returned.
 */
#include "library/map/editing/ModePaintErrors.h"

#include "platform/base/Application.h"

#include <QPointer>
#include <QTimer>

void ShowErrorAfterPaint(QObject *sender, const Exception &error)
{
    // The message is copied because the exception is gone by then; QPointer becomes null if the
    // sender is destroyed first.
    QTimer::singleShot(0, [sender = QPointer<QObject>(sender), message = error.Message()] {
        if (TApplication *application = Application())
            application->HandleException(sender, Exception(message));
    });
}
