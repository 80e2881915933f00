/*
 * Keeps one flag for the Esc key, set and cleared by an event filter on the application object, so
 * that a poller only reads the flag; auto-repeat events leave it alone.
 */
#include "library/core/progress/EscapeKeyState.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>

namespace {

bool escapeDown = false;

class EscapeKeyWatcher : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
            const auto *key = static_cast<QKeyEvent *>(event);
            if (key->key() == Qt::Key_Escape && !key->isAutoRepeat())
                escapeDown = event->type() == QEvent::KeyPress;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

bool IsEscapeKeyDown()
{
    return escapeDown;
}

void WatchEscapeKey()
{
    // The application object owns the filter; when that is destroyed the pointer turns null, and a
    // later call can install a new one.
    static QPointer<EscapeKeyWatcher> watcher;
    if (watcher || !QCoreApplication::instance())
        return;
    watcher = new EscapeKeyWatcher(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(watcher);
}
