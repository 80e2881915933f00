#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

// A timer that fires only in idle time: every interval it calls its handler, but only when
// the thread has gone idle (IdleNotice: the message loop's IdleWait, or a loop of Qt's own
// about to block) since the last call. Input and other events therefore always go first. The handler's exceptions are its
// own business: the timer lets none cross Qt's dispatch.
class TIdleTimer : public QObject
{
    Q_OBJECT
public:
    TIdleTimer(int intervalMs, std::function<void()> handler);

    void SetEnabled(bool enabled);
    bool Enabled() const { return timer.isActive(); }

private:
    void Timeout();

    QTimer timer;
    std::function<void()> handler;
    bool wentIdle = false;
};
