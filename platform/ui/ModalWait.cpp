/*
 * Pauses the caller while a nested QEventLoop keeps handling events until a timer ends it.
 * WaitUnlessInput also puts an InputCatcher on the application, which holds back the first key,
 * wheel or mouse button press and ends the loop early. That input is then posted to its receiver
 * again, so it is delayed and not lost, and the result is true.
 */
#include "platform/ui/ModalWait.h"

#include <QCoreApplication>
#include <QEventLoop>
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
    explicit InputCatcher(QEventLoop &loop) : loop(loop) {}

    // A QPointer, since the receiver may be destroyed before the input is posted again.
    QPointer<QObject> receiver;
    std::unique_ptr<QEvent> held;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only the first input is held; later ones go their normal way.
        if (held || !IsInterruptingInput(event))
            return false;
        receiver = watched;
        // The event belongs to its sender and does not outlast this call, so a copy is kept.
        // Returning true below stops the original, or the receiver would get the input twice.
        held.reset(event->clone());
        loop.quit();
        return true;
    }

private:
    QEventLoop &loop;
};

} // namespace

bool WaitUnlessInput(std::uint32_t ms)
{
    QEventLoop loop;
    InputCatcher catcher(loop);
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    QCoreApplication::instance()->installEventFilter(&catcher);
    timer.start(int(ms));
    loop.exec();
    // Removed before the input is posted, so that the catcher cannot take it again.
    QCoreApplication::instance()->removeEventFilter(&catcher);
    if (!catcher.held)
        return false;
    // postEvent takes ownership, hence the release. If the receiver is gone, the catcher deletes
    // the copy.
    if (catcher.receiver)
        QCoreApplication::postEvent(catcher.receiver, catcher.held.release());
    return true;
}

void WaitWithEvents(std::uint32_t ms)
{
    QEventLoop loop;
    QTimer::singleShot(int(ms), &loop, &QEventLoop::quit);
    loop.exec();
}
