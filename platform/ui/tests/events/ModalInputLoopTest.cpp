/*
 * Checks TModalInputLoop, which offers events to a handler before the widgets see them, and the
 * idle-wait hook behind the waiting functions. Keys are posted before Run starts, so the loop
 * finds them waiting, and the handler's result decides whether each goes on to the view. The hook
 * is a global, so IdleWaitCounter installs it for one scope at a time and counts its calls.
 */
#include "platform/ui/events/ModalInputLoop.h"
#include "platform/ui/events/ModalWait.h"
#include "platform/ui/events/PlatformHooks.h"

#include "platform/base/Exception.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

void PostKey(QWidget &target, Qt::Key key)
{
    // The queue takes ownership of a posted event and deletes it, so it must be allocated with
    // new.
    QCoreApplication::postEvent(&target, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier));
}

// Counts the key presses that reach a widget.
struct KeyCounter : QObject
{
    int Keys = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        Keys += event->type() == QEvent::KeyPress;
        return false;
    }
};

} // namespace

TEST(ModalInputLoop, TheHandlerConsumesOrPassesInputWithTheMouseGrabbed)
{
    QWidget view;
    view.resize(50, 50);
    view.show();
    KeyCounter counter;
    view.installEventFilter(&counter);
    PostKey(view, Qt::Key_A);
    PostKey(view, Qt::Key_B);
    PostKey(view, Qt::Key_Escape);
    TModalInputLoop loop(view);
    QList<int> seen;
    QWidget *grabbed = nullptr;
    loop.Run([&](QObject *, QEvent *event) {
        // The grab is gone once Run returns, so it has to be recorded from inside the handler.
        grabbed = QWidget::mouseGrabber();
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent *>(event)->key();
        seen << key;
        if (key == Qt::Key_Escape)
            loop.Quit();
        // True consumes the event. A and Escape stop here and B goes on, so the view counts one
        // key.
        return key != Qt::Key_B;
    });
    EXPECT_EQ(seen, (QList<int>{Qt::Key_A, Qt::Key_B, Qt::Key_Escape}));
    EXPECT_EQ(counter.Keys, 1) << "only the passed key reaches the view";
    EXPECT_EQ(grabbed, &view);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}

TEST(ModalInputLoop, AnExceptionOfTheHandlerIsRethrownAfterTheLoop)
{
    QWidget view;
    view.show();
    PostKey(view, Qt::Key_A);
    TModalInputLoop loop(view);
    try {
        loop.Run([](QObject *, QEvent *event) -> bool {
            // Qt does not support exceptions passing through its event dispatch, so the loop has
            // to hold this one and throw it again from Run.
            if (event->type() == QEvent::KeyPress)
                throw Exception(QStringLiteral("Ввод прерван"));
            return false;
        });
        FAIL();
    } catch (const Exception &error) {
        EXPECT_EQ(error.Message(), "Ввод прерван");
    }
    EXPECT_FALSE(loop.Running());
}

namespace {

// Counts the calls of the idle-wait hook for the scope; the hook waits for the next event as the
// platform's own wait does.
struct IdleWaitCounter
{
    IdleWaitCounter()
    {
        IdleWaitHook = [this] {
            ++Calls;
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            return 0;
        };
    }
    // The hook captures this, so it must be cleared before the counter goes away.
    ~IdleWaitCounter() { IdleWaitHook = nullptr; }
    int Calls = 0;
};

} // namespace

TEST(IdleWait, ThePlatformsWaitingLoopsWaitThroughIt)
{
    {
        IdleWaitCounter idle;
        EXPECT_FALSE(WaitUnlessInput(30));
        EXPECT_GT(idle.Calls, 0) << "WaitUnlessInput";
    }
    {
        IdleWaitCounter idle;
        WaitWithEvents(30);
        EXPECT_GT(idle.Calls, 0) << "WaitWithEvents";
    }
    {
        IdleWaitCounter idle;
        QWidget view;
        TModalInputLoop loop(view);
        QTimer::singleShot(30, [&loop] { loop.Quit(); });
        loop.Run([](QObject *, QEvent *) { return false; });
        EXPECT_GT(idle.Calls, 0) << "the modal input loop";
    }
}

TEST(IdleWait, PendingEventsGoFirstWithoutTheHook)
{
    IdleWaitCounter idle;
    QWidget view;
    TModalInputLoop loop(view);
    int delivered = 0;
    for (int i = 0; i < 3; ++i)
        QTimer::singleShot(0, [&delivered] { ++delivered; });
    // Zero timers fire in the order they were started, so Quit comes after the three deliveries,
    // and the hook must not be called while they are due.
    QTimer::singleShot(0, [&loop] { loop.Quit(); });
    loop.Run([](QObject *, QEvent *) { return false; });
    EXPECT_EQ(delivered, 3);
    EXPECT_EQ(idle.Calls, 0);
}
