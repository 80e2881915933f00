/*
 * Holds the replaceable hooks and supplies what happens when one is not set: no shortcut handling,
 * no arrow drawn, a plain Qt wait. The filter passes shortcut keys to ShortCutHook through
 * CallShortCutHook. HandleEventsUntil is the event loop: it handles pending events and falls back
 * on IdleWait when there are none.
 */
#include "platform/ui/events/PlatformHooks.h"

#include "platform/ui/events/IdleNotice.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QObject>

TShortCutHook ShortCutHook;
TDropDownArrowPainter DropDownArrowPainter;
TIdleWaitHook IdleWaitHook;
QString PrintOutputFileName;

namespace {

// Asks the hook at each shortcut override. A key the hook handled is swallowed, including
// its key press; a key that is no shortcut goes to the control as a plain key.
class ShortCutHookFilter : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ShortcutOverride) {
            auto *key = static_cast<QKeyEvent *>(event);
            switch (CallShortCutHook(watched, key)) {
            case 1:
                // Qt follows an accepted override with a key press of the same key, so the key is
                // remembered and that press swallowed once.
                swallowKey = key->key();
                key->accept();
                return true;
            case 2:
                key->accept();
                return true;
            default:
                return false;
            }
        }
        if (event->type() == QEvent::KeyPress && swallowKey != 0
            && static_cast<QKeyEvent *>(event)->key() == swallowKey) {
            swallowKey = 0;
            return true;
        }
        return false;
    }

private:
    int swallowKey = 0;
};

}  // namespace

std::uint8_t CallShortCutHook(QObject *Component, QKeyEvent *Key)
{
    return ShortCutHook ? ShortCutHook(Component, Key) : 0;
}

void InstallShortCutHookFilter()
{
    static ShortCutHookFilter *filter = nullptr;
    // A call before the application exists installs nothing, and a later one still can; repeated
    // calls add no second filter.
    if (filter || !QCoreApplication::instance())
        return;
    filter = new ShortCutHookFilter(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(filter);
}

void CallDropDownArrowPainter(std::uint8_t ArrowKind, TCanvas &Canvas, const QRect &Rect)
{
    if (DropDownArrowPainter)
        DropDownArrowPainter(ArrowKind, Canvas, Rect);
}

int IdleWait()
{
    // The notice goes out before either wait, so idle users hear it even when a hook replaces the
    // wait.
    emit IdleNotice().WentIdle();
    if (IdleWaitHook)
        return IdleWaitHook();
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return 0;
}

void HandleEventsUntil(const std::function<bool()> &Finished)
{
    QEventLoop events;
    while (!Finished()) {
        // Finished is asked again before waiting, since a wait could block with nothing left to
        // wake it.
        if (!events.processEvents(QEventLoop::AllEvents) && !Finished())
            IdleWait();
    }
}
