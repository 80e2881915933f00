/*
 * Runs the shared redraw timer: Tick walks the container list and gives the visible views one
 * common deadline. The timer itself keeps running; Enable only sets the flag that Tick tests.
 * WakeRefresher and RefresherIdle look at the single instance without creating it.
 */
#include "library/map/redraw/Refresher.h"

#include "library/map/view/Container.h"

#include "platform/ui/events/TickClock.h"

#include <QCoreApplication>
#include <memory>

namespace {

std::unique_ptr<TRefresher> &Instance()
{
    static std::unique_ptr<TRefresher> refresher;
    return refresher;
}

} // namespace

TRefresher::TRefresher() : timer(10, [this] { Tick(); })
{
    timer.SetEnabled(true);
}

void TRefresher::Tick()
{
    // The idle flag also turns away a tick that arrives while a view is still drawing.
    if (!active || !idle)
        return;
    idle = false;
    const std::uint32_t deadline = GetTickCount() + TickBudget;
    bool allDone = true;
    // A view may go away while another draws; the list is read afresh at every index.
    for (std::size_t i = 0; i < ContainerList().size(); ++i) {
        if (TickReached(GetTickCount(), deadline))
            break;
        TCustomContainer *container = ContainerList()[i];
        if (!container->isVisible())
            continue;
        // An exception escaping from here would leave idle false and block all later ticks.
        try {
            bool finished = true;
            container->DrawContentNow(deadline, finished);
            if (!finished)
                allDone = false;
        } catch (...) {
        }
    }
    // The loop may have stopped before reaching some views, so allDone counts only while time
    // remains.
    if (allDone && !TickReached(GetTickCount(), deadline))
        active = false;
    idle = true;
}

TRefresher &GetRefresher()
{
    if (!Instance()) {
        Instance() = std::make_unique<TRefresher>();
        // Freed with the application, while its timers can still be stopped.
        qAddPostRoutine([] { Instance().reset(); });
    }
    return *Instance();
}

void WakeRefresher()
{
    if (Instance())
        Instance()->Enable();
}

bool RefresherIdle()
{
    return !Instance() || Instance()->IsIdle();
}
