/*
 * Pauses the caller while events go on being handled, until a flag is set. A single-shot timer
 * sets the flag. In WaitUnlessInput an application-wide filter can set it earlier by holding back
 * the first interrupting input, which is posted again once the filter is gone.
 */
#include "platform/ui/events/ModalWait.h"

#include "platform/ui/events/PlatformHooks.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <memory>

namespace {

bool IsInterruptingInput(const QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::Wheel:
        return true;
    case QEvent::MouseButtonPress: {
        const auto button = static_cast<const QMouseEvent *>(event)->button();
        return button == Qt::LeftButton || button == Qt::RightButton || button == Qt::MiddleButton;
    }
    default:
        return false;
    }
}

// Watches every event of the application during the pause and keeps the first interrupting one.
class InputCatcher : public QObject
{
public:
    explicit InputCatcher(bool &done) : done(done) {}

    QPointer<QObject> receiver;
    std::unique_ptr<QEvent> held;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only the first input is held; a later one that arrives before the loop ends is
        // dispatched normally.
        if (held || !IsInterruptingInput(event))
            return false;
        receiver = watched;
        // The event does not outlive its dispatch, so a copy is kept.
        held.reset(event->clone());
        done = true;
        return true;
    }

private:
    bool &done;
};

// Handles events until ms milliseconds have passed or something else sets done.
void HandleEventsFor(std::uint32_t ms, bool &done)
{
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [&done] { done = true; });
    timer.start(int(ms));
    HandleEventsUntil([&done] { return done; });
}

} // namespace

bool WaitUnlessInput(std::uint32_t ms)
{
    bool done = false;
    InputCatcher catcher(done);
    QCoreApplication::instance()->installEventFilter(&catcher);
    HandleEventsFor(ms, done);
    QCoreApplication::instance()->removeEventFilter(&catcher);
    if (!catcher.held)
        return false;
    // postEvent takes ownership of the copy; if the receiver was destroyed meanwhile, the copy is
    // dropped and the result is still true.
    if (catcher.receiver)
        QCoreApplication::postEvent(catcher.receiver, catcher.held.release());
    return true;
}

void WaitWithEvents(std::uint32_t ms)
{
    bool done = false;
    HandleEventsFor(ms, done);
}
