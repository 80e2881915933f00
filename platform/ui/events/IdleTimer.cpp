/*
 * Calls the handler on a timer tick only when an idle notice has arrived since the last call;
 * other ticks are skipped.
 */
#include "platform/ui/events/IdleTimer.h"

#include "platform/base/Application.h"
#include "platform/ui/events/IdleNotice.h"

TIdleTimer::TIdleTimer(int intervalMs, std::function<void()> handler) : handler(std::move(handler))
{
    timer.setInterval(intervalMs);
    connect(&timer, &QTimer::timeout, this, &TIdleTimer::Timeout);
    connect(&IdleNotice(), &TIdleNotice::WentIdle, this, [this] { wentIdle = true; });
}

void TIdleTimer::SetEnabled(bool enabled)
{
    if (enabled && !timer.isActive())
        timer.start();
    else if (!enabled)
        timer.stop();
}

void TIdleTimer::Timeout()
{
    if (!wentIdle)
        return;
    // Cleared before the handler runs, so idling inside a nested loop there counts for the next
    // tick.
    wentIdle = false;
    RunHandled(this, handler);
}
