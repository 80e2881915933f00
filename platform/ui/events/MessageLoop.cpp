#include "platform/ui/events/MessageLoop.h"

#include "platform/ui/events/PlatformHooks.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <functional>
#include <utility>

namespace {

// Runs a call from the event loop ahead of every event already queued; dropped when the
// object goes before that.
class FirstCall : public QObject
{
public:
    explicit FirstCall(std::function<void()> call) : call(std::move(call))
    {
        QCoreApplication::postEvent(this, new QEvent(QEvent::User), Qt::HighEventPriority);
    }

protected:
    bool event(QEvent *event) override
    {
        if (event->type() != QEvent::User)
            return QObject::event(event);
        call();
        return true;
    }

private:
    std::function<void()> call;
};

} // namespace

int RunMessageLoop()
{
    // The application's own exec() must run, or quitting does nothing. Inside it a second
    // event loop stands by only to be told to exit along with exec()'s; while it runs, the
    // events are handled here and the idle wait goes through IdleWait. Both calls go ahead of
    // the queued events, so that none is handled at a level where an object it deletes later
    // would wait for the loop's end.
    FirstCall waitInsideExec([] {
        QEventLoop running;
        FirstCall handleEvents([&running] { HandleEventsUntil([&running] { return !running.isRunning(); }); });
        running.exec();
    });
    return QCoreApplication::exec();
}
