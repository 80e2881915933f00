#include "platform/ui/events/IdleTimer.h"
#include "platform/ui/events/MessageLoop.h"
#include "platform/ui/events/PlatformHooks.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace {

// Installs an idle-wait hook for the scope that counts its calls and returns at once without
// waiting, as a hook that only does idle work would: the loop must go on by itself.
struct NonBlockingIdleWait
{
    NonBlockingIdleWait()
    {
        IdleWaitHook = [this] {
            ++Calls;
            QThread::msleep(1);
            return 0;
        };
    }
    ~NonBlockingIdleWait() { IdleWaitHook = nullptr; }
    int Calls = 0;
};

} // namespace

TEST(MessageLoop, WaitsThroughIdleWaitAndEndsWithTheApplication)
{
    struct Case
    {
        const char *how;
        std::function<void(QWidget &window)> end;
        int code;
    };
    const Case cases[] = {
        {"quit", [](QWidget &) { QCoreApplication::quit(); }, 0},
        {"exit with a code", [](QWidget &) { QCoreApplication::exit(3); }, 3},
        {"the last window closing", [](QWidget &window) { window.close(); }, 0},
    };
    for (const Case &c : cases) {
        NonBlockingIdleWait idle;
        QWidget window;
        window.show();
        QTimer::singleShot(30, &window, [&] { c.end(window); });
        QTimer::singleShot(5000, &window, [] { QCoreApplication::exit(99); });
        EXPECT_EQ(RunMessageLoop(), c.code) << c.how;
        EXPECT_GT(idle.Calls, 0) << c.how;
    }
}

TEST(MessageLoop, PendingEventsAndDeferredDeletesGoFirst)
{
    NonBlockingIdleWait idle;
    int delivered = 0;
    int idleCallsBefore = -1;
    bool deletedInTheLoop = false;
    QPointer<QObject> doomed = new QObject;
    QTimer::singleShot(0, [&] {
        for (int i = 0; i < 3; ++i)
            QTimer::singleShot(0, [&delivered] { ++delivered; });
        QTimer::singleShot(0, [&] {
            idleCallsBefore = idle.Calls;
            doomed->deleteLater();
            QTimer::singleShot(20, [&] {
                deletedInTheLoop = doomed.isNull();
                QCoreApplication::quit();
            });
        });
    });
    RunMessageLoop();
    EXPECT_EQ(delivered, 3);
    EXPECT_EQ(idleCallsBefore, 0) << "the loop went idle with events pending";
    EXPECT_TRUE(deletedInTheLoop) << "an object deleted later waited for the loop's end";
}

// With a hook that never blocks, Qt's dispatcher never gets to its own wait: the idle timer
// must learn of each idle time from the message loop's IdleWait.
TEST(MessageLoop, IdleTimersFireInItsIdleTime)
{
    NonBlockingIdleWait idle;
    constexpr int Wanted = 5;
    int ticks = 0;
    TIdleTimer timer(1, [&ticks] {
        if (++ticks == Wanted)
            QCoreApplication::quit();
    });
    timer.SetEnabled(true);
    QTimer::singleShot(5000, &timer, [] { QCoreApplication::quit(); });
    RunMessageLoop();
    EXPECT_EQ(ticks, Wanted);
}
