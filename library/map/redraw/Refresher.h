#pragma once

#include "platform/ui/events/IdleTimer.h"

#include <cstdint>

// The process-wide redraw driver: every 10 ms of idle time it lets each visible map view draw
// its content a little further, for at most about 1000 ms per tick, and it sleeps once every
// visible view is complete until the next invalidation or a view becomes visible.
class TRefresher
{
public:
    TRefresher();

    void Enable() { active = true; }
    void Disable() { active = false; }
    bool IsActive() const { return active; }
    // No tick is running.
    bool IsIdle() const { return idle; }
    // The timer's tick: nothing unless active and idle.
    void Tick();

    static constexpr std::uint32_t TickBudget = 1000;

private:
    bool active = false;
    bool idle = true;
    TIdleTimer timer;
};

// The driver, made on first use.
TRefresher &GetRefresher();
// Enables the driver if it exists already.
void WakeRefresher();
// True when no driver exists or no tick is running.
bool RefresherIdle();
