#pragma once

#include <QObject>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

// The stop, pause and hold requests shared by the finder's dialog and its worker, and the
// worker's calls into the user-interface thread. A call waits until the UI thread has run it
// or the search is stopped, whichever comes first, so the UI thread may stop the search and
// wait for the worker at any time without both waiting for each other.
class TSearchControl : public std::enable_shared_from_this<TSearchControl>
{
public:
    // Stops the search; also releases a paused or held one.
    void RequestStop();
    bool Stopped() const;
    // The user's pause.
    void SetPaused(bool value);
    bool Paused() const;
    // The hold while the browse dialog is open.
    void SetHeld(bool value);

    // Worker side: waits while paused or held; true to go on, false once stopped.
    bool Proceed();
    // Worker side: runs Call on the thread of Context and waits until it has run; false, with
    // Call not run, when the search is (or gets) stopped first.
    bool RunOnUi(QObject *Context, std::function<void()> Call);

private:
    mutable std::mutex mutex;
    std::condition_variable changed;
    bool stopped = false;
    bool paused = false;
    bool held = false;
    unsigned long long issued = 0;
    unsigned long long completed = 0;
};
