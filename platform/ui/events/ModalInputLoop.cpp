/*
 * Runs a nested event loop whose input goes to a handler first. Run installs an application-wide
 * filter and grabs the mouse, then handles events until quitRequested is set by Quit or by an
 * exception in the handler. HandleInput stores that exception, and Run rethrows it once the mouse
 * and the filter are released.
 */
#include "platform/ui/events/ModalInputLoop.h"

#include "platform/ui/events/PlatformHooks.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <utility>

namespace {

bool IsInput(const QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
        return true;
    default:
        return false;
    }
}

} // namespace

class TModalInputLoop::Filter : public QObject
{
public:
    explicit Filter(TModalInputLoop &owner) : owner(owner) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        return IsInput(event) && owner.HandleInput(watched, event);
    }

private:
    TModalInputLoop &owner;
};

TModalInputLoop::TModalInputLoop(QWidget &grabber) : grabber(&grabber)
{
}

TModalInputLoop::~TModalInputLoop()
{
    Quit();
}

bool TModalInputLoop::HandleInput(QObject *receiver, QEvent *event)
{
    // After a failure the remaining input is swallowed without calling the handler, until the loop
    // ends.
    if (captured)
        return true;
    try {
        return handler(receiver, event);
    } catch (...) {
        captured = std::current_exception();
        Quit();
        return true;
    }
}

void TModalInputLoop::Run(Handler inputHandler)
{
    handler = std::move(inputHandler);
    captured = nullptr;
    quitRequested = false;
    Filter filter(*this);
    running = true;
    QCoreApplication::instance()->installEventFilter(&filter);
    if (grabber)
        grabber->grabMouse();
    HandleEventsUntil([this] { return quitRequested; });
    // The widget can be destroyed while the loop runs, so the pointer is checked again.
    if (grabber)
        grabber->releaseMouse();
    QCoreApplication::instance()->removeEventFilter(&filter);
    running = false;
    if (captured)
        std::rethrow_exception(std::exchange(captured, nullptr));
}

// Only sets a flag; the loop notices it after the current round of events.
void TModalInputLoop::Quit()
{
    quitRequested = true;
}
