/*
 * Checks panning a view by dragging, cancelling it with Esc, and how it mixes with mode handlers
 * and point input. A pan runs its own event loop inside the call that starts it, so the moves and
 * the release must be queued before the press is sent. When the press returns, the pan has ended
 * and the origin can be checked.
 */
#include "library/map/tests/MapViewFixture.h"
#include "library/map/tests/MouseQueue.h"
#include "library/map/view/ContainerModeHandler.h"

#include "platform/base/Exception.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Queues an event that a pan's loop will pick up later. Qt takes ownership of a posted event and
// deletes it, so it must come from the heap. The first button is the one that changed, the second
// argument the set still held, which is empty for a release.
void PostMouse(QWidget &view, QEvent::Type type, QPoint at, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    QCoreApplication::postEvent(&view, new QMouseEvent(type, at, view.mapToGlobal(at), button,
                                                       buttons, Qt::NoModifier));
}

// Delivers the press at once and returns only when its handling is over, including any pan it
// starts, so the event can live on the stack.
void SendPress(QWidget &view, QPoint at, Qt::MouseButton button)
{
    QMouseEvent press(QEvent::MouseButtonPress, at, view.mapToGlobal(at), button, button, Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &press);
}

class TakingHandler : public TContainerModeHandler
{
public:
    void MouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int, int, bool &handled) override
    {
        handled = true;
    }
};

} // namespace

TEST(DragPan, ARightClickWithoutAMenuPansByTheOffset)
{
    auto view = MakeView(100, 60, true);
    PostMouse(*view, QEvent::MouseMove, {30, 25}, Qt::NoButton, Qt::RightButton);
    PostMouse(*view, QEvent::MouseMove, {40, 30}, Qt::NoButton, Qt::RightButton);
    PostMouse(*view, QEvent::MouseButtonRelease, {40, 30}, Qt::RightButton, Qt::NoButton);
    SendPress(*view, {10, 10}, Qt::RightButton);
    // Dragged 30 right and 20 down: the origin moves left and up.
    EXPECT_DOUBLE_EQ(view->FlatOrigin().X, -30);
    // Flat Y grows upwards, so dragging down by 30 - 10 = 20 raises the origin by 20.
    EXPECT_DOUBLE_EQ(view->FlatOrigin().Y, 20);
}

TEST(DragPan, EscLeavesTheViewWhereItWas)
{
    auto view = MakeView(100, 60, true);
    PostMouse(*view, QEvent::MouseMove, {40, 30}, Qt::NoButton, Qt::MiddleButton);
    QCoreApplication::postEvent(view.get(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    PostMouse(*view, QEvent::MouseButtonRelease, {40, 30}, Qt::MiddleButton, Qt::NoButton);
    SendPress(*view, {10, 10}, Qt::MiddleButton);
    EXPECT_DOUBLE_EQ(view->FlatOrigin().X, 0);
    EXPECT_DOUBLE_EQ(view->FlatOrigin().Y, 0);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    // The release queued behind Esc may still be waiting, so it is delivered while the view
    // exists.
    QCoreApplication::processEvents();
}

TEST(DragPan, AnEscapeReachesADirectCaller)
{
    auto view = MakeView(100, 60, true);
    QCoreApplication::postEvent(view.get(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    // Called directly, the cancelled pan throws to its caller, whereas in the test above the press
    // event returns normally.
    EXPECT_THROW(view->DragPan(true, Qt::LeftButton), EAbort);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}

TEST(DragPan, AHandlerThatTakesThePressStopsMenuAndPan)
{
    auto view = MakeView(100, 60, true);
    TakingHandler handler;
    view->SetModeHandler(&handler);
    for (Qt::MouseButton button : {Qt::MiddleButton, Qt::RightButton}) {
        PostMouse(*view, QEvent::MouseMove, {40, 30}, Qt::NoButton, button);
        PostMouse(*view, QEvent::MouseButtonRelease, {40, 30}, button, Qt::NoButton);
        SendPress(*view, {10, 10}, button);
        // With no pan to consume them, the queued move and release arrive here as ordinary events,
        // and they must not shift the view either.
        QCoreApplication::processEvents();
        EXPECT_DOUBLE_EQ(view->FlatOrigin().X, 0) << button;
    }
    // The handler is a local declared after the view and is destroyed first, so the view has to
    // let go of it.
    view->SetModeHandler(nullptr);
}

TEST(DragPan, PanByPointWaitsForThePressThenFollowsTheDrag)
{
    auto view = MakeView(100, 60, true);
    PostMouse(*view, QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton, Qt::LeftButton);
    // The drag comes after the press has ended the point input.
    view->OnTrackedObject = [&](QObject *, const TFlatPoint &) {
        // Queued from the callback because the point input would take these events itself if they
        // were already waiting.
        PostMouse(*view, QEvent::MouseMove, {40, 30}, Qt::NoButton, Qt::LeftButton);
        PostMouse(*view, QEvent::MouseButtonRelease, {40, 30}, Qt::LeftButton, Qt::NoButton);
    };
    view->PanByPoint();
    EXPECT_DOUBLE_EQ(view->FlatOrigin().X, -30);
    EXPECT_DOUBLE_EQ(view->FlatOrigin().Y, 20);
    // The cursor set for the point input must be gone once the pan is over.
    EXPECT_EQ(view->CursorOverride(), 0);
}

TEST(DragPan, TheMiddleButtonPansDuringPointInputPastTheHandlers)
{
    auto view = MakeView(100, 60, true);
    TakingHandler handler; // would keep the middle button outside point input
    view->SetModeHandler(&handler);
    MouseQueue input{*view};
    input.Click({10, 10});
    // The pan's own loop takes the queued input, so the press comes from a timer rather than
    // from the queue being dispatched.
    QTimer::singleShot(1, view.get(), [&] {
        input.Move({30, 50}, Qt::MiddleButton);
        input.Release({30, 50}, Qt::MiddleButton);
        SendPress(*view, {50, 50}, Qt::MiddleButton);
        input.Click({60, 10});
        input.Key(Qt::Key_Return);
    });
    const std::vector<TFlatPoint> points = view->TrackPolyline(nullptr);
    // Dragging from 50 to 30 moves the content 20 left, so the origin goes up to 20.
    EXPECT_DOUBLE_EQ(view->FlatOrigin().X, 20);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_DOUBLE_EQ(points[0].X, 10);
    // The first point was fixed before the pan and stays at 10. The second click comes at device X
    // 60 after it, so it lands at 60 + 20 = 80.
    EXPECT_DOUBLE_EQ(points[1].X, 80);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    view->SetModeHandler(nullptr);
}
