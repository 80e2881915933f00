/*
 * Lets one thread steer another through flags guarded by one mutex, with a condition variable
 * announcing changes. The setters notify, Proceed sleeps until the flags let it go on, and RunOnUi
 * adds a numbered ticket whose completion wakes the worker.
 */
#include "library/trees/finder/SearchControl.h"

#include <QMetaObject>

void TSearchControl::RequestStop()
{
    {
        std::lock_guard lock(mutex);
        stopped = true;
    }
    changed.notify_all();
}

bool TSearchControl::Stopped() const
{
    std::lock_guard lock(mutex);
    return stopped;
}

void TSearchControl::SetPaused(bool value)
{
    {
        std::lock_guard lock(mutex);
        paused = value;
    }
    changed.notify_all();
}

bool TSearchControl::Paused() const
{
    std::lock_guard lock(mutex);
    return paused;
}

void TSearchControl::SetHeld(bool value)
{
    {
        std::lock_guard lock(mutex);
        held = value;
    }
    changed.notify_all();
}

bool TSearchControl::Proceed()
{
    std::unique_lock lock(mutex);
    // Pause and hold are separate flags, so ending the hold does not resume a search the user has
    // paused.
    changed.wait(lock, [this] { return stopped || (!paused && !held); });
    return !stopped;
}

// Must not be called on Context's own thread, which could not run the queued call while it waits
// here.
bool TSearchControl::RunOnUi(QObject *Context, std::function<void()> Call)
{
    if (!Proceed())
        return false;
    unsigned long long ticket = 0;
    {
        std::lock_guard lock(mutex);
        ticket = ++issued;
    }
    // The queued call shares ownership of this object and holds Call itself, because after a stop
    // RunOnUi may return before the UI thread gets to it.
    auto self = shared_from_this();
    QMetaObject::invokeMethod(
        Context,
        [self, ticket, call = std::move(Call)] {
            if (!self->Stopped()) {
                try {
                    call();
                } catch (...) {
                    // A failed update of the dialog must not leave the worker waiting.
                }
            }
            {
                std::lock_guard lock(self->mutex);
                self->completed = ticket;
            }
            self->changed.notify_all();
        },
        Qt::QueuedConnection);
    std::unique_lock lock(mutex);
    changed.wait(lock, [this, ticket] { return stopped || completed >= ticket; });
    return !stopped;
}
