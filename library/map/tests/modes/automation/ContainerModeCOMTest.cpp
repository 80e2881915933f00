/*
 * Checks the mode whose behaviour is supplied by an outside client, together with the twin objects
 * through which that client is registered. The tests add a ScriptedModeClient through the view's
 * twin, make its mode current, and then send input either through the view or straight to the
 * mode. What the client answers is compared with what the view or caller gets back: handled flags,
 * narrowed numbers and changed points. The last tests cover lifetimes, where an id or a twin must
 * stop leading to an object that has gone.
 */
#include "library/map/automation/NativeHandles.h"
#include "library/map/modes/StandardModes.h"
#include "library/map/modes/automation/ContainerModeCOM.h"
#include "library/map/modes/automation/ContainerModeHandlerTwin.h"
#include "library/map/tests/MapViewFixture.h"
#include "library/map/tests/MouseQueue.h"
#include "library/map/tests/modes/automation/ScriptedModeClient.h"
#include "library/map/view/automation/ContainerTwin.h"

#include "platform/ui/drawing/Canvas.h"
#include "platform/ui/events/PostedMessage.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// Members are destroyed in reverse order, so the twin reference and the client reference are
// released before the view. A test may also reset the view early to see what the twin reports
// afterwards.
class ClientMode : public ::testing::Test
{
protected:
    std::unique_ptr<TCustomContainer> view = MakeView(200, 100, true);
    std::shared_ptr<ScriptedModeClient> client = std::make_shared<ScriptedModeClient>();
    std::shared_ptr<TCCustomContainer> viewTwin = view->GetAutomationObject();

    // Goes the way a client would: register through the twin, then make the returned mode current.
    // The static_cast is unchecked and relies on a handler added for a client being a
    // TContainerModeCOM. The reference is good only while the view lives, since the handler goes
    // with it.
    TContainerModeCOM &AddClientMode()
    {
        std::shared_ptr<QObject> mode = viewTwin->AddModeHandler(client);
        auto *handler = static_cast<TContainerModeCOM *>(TCContainerModeHandler::HandlerOf(mode.get()));
        viewTwin->Set_Mode(mode.get());
        return *handler;
    }
};

} // namespace

TEST_F(ClientMode, WithoutAClientTheModeAnswersNeutrallyAndLeavesHandledAlone)
{
    TContainerModeCOM mode(view.get(), 0);
    TModeInfo info;
    info.Caption = "old";
    mode.GetInfo(info);
    EXPECT_TRUE(info.Caption.isEmpty() && info.Hint.isEmpty() && info.ButtonCaption.isEmpty());
    EXPECT_EQ(mode.GetCursor(Qt::NoModifier, 1, 1), 0);
    EXPECT_EQ(mode.GetSubModeCount(), 0);
    EXPECT_FALSE(mode.IsSubModeOwnerDraw());
    // Both starting values are tried, because a mode that simply wrote false would pass with false
    // alone.
    for (bool before : {false, true}) {
        bool handled = before;
        mode.MouseDown(Qt::LeftButton, Qt::NoModifier, 1, 1, handled);
        mode.MouseUp(Qt::LeftButton, Qt::NoModifier, 1, 1, handled);
        mode.MouseWheel(Qt::NoModifier, {1, 1}, true, handled);
        EXPECT_EQ(handled, before);
    }
    EXPECT_EQ(mode.GetName(), "ContainerModeCOM");
}

TEST_F(ClientMode, AnyNonZeroHandledStopsTheViewsOwnHandlingWhateverTheStatus)
{
    AddClientMode();
    client->AnswerHandled = true;
    // The client's MouseDown also returns a failing status, so this shows that the flag counts
    // even then, and that 5 is as good as -1.
    client->HandledAnswer = 5;
    EXPECT_TRUE(view->RouteMouseDown(Qt::LeftButton, Qt::NoModifier, 10, 10));
    // The client still writes the flag here, but writes 0, so the view carries on with its own
    // handling.
    client->HandledAnswer = 0;
    EXPECT_FALSE(view->RouteMouseDown(Qt::LeftButton, Qt::NoModifier, 10, 10));
}

TEST_F(ClientMode, TheClientSeesTheViewsMessagesFirstAndHandledOnesStopThere)
{
    TContainerModeCOM &mode = AddClientMode();
    std::int32_t seen[3] = {};
    // Records each message but claims only WM_USER + 7, so the mouse events sent later still pass
    // on to the view.
    client->Message = [&](std::int32_t Msg, std::int32_t WParam, std::int32_t LParam, std::int32_t &Result,
                          IContainerModeEvents::TWordBool &Handled) {
        seen[0] = Msg, seen[1] = WParam, seen[2] = LParam;
        Result = 42;
        Handled = Msg == WM_USER + 7 ? -1 : 0;
    };
    // sendEvent delivers before it returns, which is why an event on the stack is enough and the
    // results can be checked at once.
    TMessageEvent posted(WM_USER + 7, 3, 4);
    QCoreApplication::sendEvent(view.get(), &posted);
    EXPECT_EQ(seen[0], WM_USER + 7);
    EXPECT_EQ(seen[1], 3);
    EXPECT_EQ(seen[2], 4);

    // A press the client leaves alone reaches the view and through it the client's MouseDown;
    // one it handles as a message stops before the view.
    const auto press = [&] {
        QMouseEvent event(QEvent::MouseButtonPress, QPointF(10, 10), QPointF(10, 10), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view.get(), &event);
        // The release ends the press, so the second call to press starts with no button held.
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(10, 10), QPointF(10, 10), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view.get(), &release);
    };
    press();
    // The release was sent last and has overwritten what the press recorded.
    EXPECT_EQ(seen[0], int(QEvent::MouseButtonRelease));
    EXPECT_EQ(client->MouseDowns, 1);
    client->Message = [](std::int32_t Msg, std::int32_t, std::int32_t, std::int32_t &,
                         IContainerModeEvents::TWordBool &Handled) {
        Handled = Msg == int(QEvent::MouseButtonPress) ? -1 : 0;
    };
    press();
    // The count stays at 1 because the press was claimed as a message and never became a MouseDown
    // call.
    EXPECT_EQ(client->MouseDowns, 1);

    client->Message = [](std::int32_t, std::int32_t, std::int32_t, std::int32_t &Result,
                         IContainerModeEvents::TWordBool &Handled) { Result = 42, Handled = 1; };
    TMessage message{WM_USER + 7, 0, 0, 0};
    bool handled = false;
    // Called directly, since the result and the flag are easiest to see in the caller's own
    // variables. The client sets Handled to 1 here, not -1, and that must count as true too.
    mode.WndProc(message, handled);
    EXPECT_TRUE(handled);
    EXPECT_EQ(message.Result, 42);
}

TEST_F(ClientMode, TheClientSteersPointInput)
{
    TContainerModeCOM &mode = AddClientMode();
    client->Adjust = [](double &x, double &y) { x = 7, y = 8; };
    TFlatPoint current{1, 2};
    mode.AdjustTrackPoint({0, 0}, current);
    EXPECT_EQ(current.X, 7);
    EXPECT_EQ(current.Y, 8);

    client->Track = [](double &x, double &, IContainerModeEvents::TWordBool &continueInput) {
        x = 3;
        // The client's 0 has to come back as false in the caller's bool, which starts as true.
        // Only x is changed, to 3.
        continueInput = 0;
    };
    TFlatPoint point{1, 1};
    bool continueInput = true;
    mode.TrackPoint(point, continueInput);
    EXPECT_FALSE(continueInput);
    EXPECT_EQ(point.X, 3);
}

TEST_F(ClientMode, ValuesComeBackNarrowedAndTheCallersImageIndexStays)
{
    TContainerModeCOM &mode = AddClientMode();
    client->SubModeName = "Группа";
    client->SubModeItems = 4;
    QString name;
    // The client's GetSubModeHint has no image parameter, so the 77 given here has to survive the
    // call.
    int items = 0, image = 77;
    mode.GetSubModeHint(0, name, items, image);
    EXPECT_EQ(name, "Группа");
    EXPECT_EQ(items, 4);
    EXPECT_EQ(image, 77);

    // Only the low 16 bits fit a shortcut: 0x12345 becomes 0x2345. The cursor below is cut the
    // same way, from the client's 0x10005 to 5.
    client->ShortCutAnswer = 0x12345;
    TModeInfo info;
    mode.GetInfo(info);
    EXPECT_EQ(info.Caption, "Клиент");
    EXPECT_EQ(info.ShortCut, 0x2345);
    EXPECT_EQ(mode.GetCursor(Qt::NoModifier, 0, 0), 5);

    // The client may replace the key. 0x10041 does not fit the 16-bit variable, so the caller gets
    // 0x41.
    client->Key = [](std::int32_t &key) { key = 0x10041; };
    std::uint16_t key = 13;
    mode.KeyDown(key, Qt::NoModifier);
    EXPECT_EQ(key, 0x41);
}

TEST_F(ClientMode, TheTwinGivesTheRegisteredClientAndNilForABuiltInMode)
{
    std::shared_ptr<QObject> mode = viewTwin->AddModeHandler(client);
    auto *twin = qobject_cast<TCContainerModeHandler *>(mode.get());
    ASSERT_NE(twin, nullptr);
    EXPECT_EQ(twin->Get_ClientEvents(), client);
    EXPECT_EQ(twin->IsCurrent(), 0);
    viewTwin->Set_Mode(mode.get());
    // True is -1 in the twin's interface, so a comparison with 1 would fail.
    EXPECT_EQ(twin->IsCurrent(), -1);
    EXPECT_EQ(client->Activations, 1);
    EXPECT_EQ(view->ModeHandler(), twin->Handler());

    view->SetModeByClass<TContainerModePan>(0, -1, -1);
    auto pan = view->ModeHandler()->GetAutomationObject();
    // A built-in mode has a twin as well, but no client stands behind it.
    EXPECT_EQ(pan->Get_ClientEvents(), nullptr);
    EXPECT_EQ(twin->IsCurrent(), 0);

    EXPECT_EQ(viewTwin->AddModeHandler(nullptr), nullptr);
}

TEST_F(ClientMode, AHandlerIdLeadsBackToItsTwinWhileTheHandlerLives)
{
    std::shared_ptr<QObject> mode = viewTwin->AddModeHandler(client);
    auto *twin = qobject_cast<TCContainerModeHandler *>(mode.get());
    const int id = twin->Get_Handler();
    EXPECT_NE(id, 0);
    EXPECT_EQ(TCContainerModeHandler::FromHandlerId(id).get(), twin);
    // Stands for an id that was not given out; the lookup must return null instead of another
    // handler's twin.
    EXPECT_EQ(TCContainerModeHandler::FromHandlerId(id + 1000), nullptr);
    // Destroys the view and its handlers while the local pointer keeps the twin alive. The twin
    // must then report 0 and no handler, not a dangling pointer.
    view.reset();
    EXPECT_EQ(twin->Get_Handler(), 0);
    EXPECT_EQ(TCContainerModeHandler::HandlerOf(mode.get()), nullptr);
}

TEST_F(ClientMode, TheClientDrawsOnACanvasWhoseIdDiesWithTheCall)
{
    TContainerModeCOM &mode = AddClientMode();
    QImage image(16, 16, QImage::Format_RGB32);
    QPainter painter(&image);
    TCanvas canvas(painter);
    TCanvas *seen = nullptr;
    // The id has to be turned into a canvas inside the call, as this is the only time it is valid.
    client->OnDraw = [&](std::int32_t dc) { seen = CanvasFromHandle(dc); };
    mode.DrawSubMode(0, 1, canvas, TRect{0, 0, 16, 16});
    EXPECT_EQ(seen, &canvas);
    // The client kept the number, but it no longer leads to the canvas once DrawSubMode has
    // returned.
    EXPECT_EQ(CanvasFromHandle(client->DrawnDC), nullptr);
}
