/*
 * Checks how a view passes mouse, wheel, key, enter and leave events to its mode handlers, and how
 * it switches between handlers. The current handler is served first, then those that ask to listen
 * while inactive, and the handled flag travels along with a press. A probe handler logs its calls,
 * so order and arguments can be read from its list. Lookup by name or class and the choice of
 * cursor are checked too.
 */
#include "library/map/modes/StandardContainer.h"
#include "library/map/tests/MapViewFixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <gtest/gtest.h>

namespace {

// Records what reaches it and answers Handled as told.
class ProbeHandler : public TContainerModeHandler
{
public:
    ProbeHandler(TCustomContainer *container, int param) : TContainerModeHandler(container, param) {}
    QString GetName() override { return QStringLiteral("ProbeHandler"); }
    // One switch answers for both mouse and keys, so a probe either listens to everything or is
    // deaf.
    bool WantsMouseWhenInactive() override { return listens; }
    bool WantsKeysWhenInactive() override { return listens; }
    void Activate() override { Calls << "Activate"; }
    void Deactivate() override
    {
        // Logged before the throw, so a failing deactivation still leaves its trace.
        Calls << "Deactivate";
        if (failDeactivate)
            throw std::runtime_error("deactivate");
    }
    void MouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int, int, bool &handled) override
    {
        // The flag is logged as it arrives, before this handler may set it, which shows what
        // earlier handlers left behind.
        Calls << QStringLiteral("MouseDown %1").arg(handled);
        if (handles)
            handled = true;
    }
    void MouseWheel(Qt::KeyboardModifiers, const TPoint &, bool down, bool &handled) override
    {
        Calls << QStringLiteral("Wheel %1").arg(down);
        if (handles)
            handled = true;
    }
    void KeyDown(std::uint16_t &key, Qt::KeyboardModifiers) override
    {
        Calls << QStringLiteral("Key %1").arg(key);
    }
    void MouseEnter() override { Calls << "Enter"; }
    void MouseLeave() override { Calls << "Leave"; }
    QStringList Calls;
    bool listens = false;
    bool handles = false;
    bool failDeactivate = false;
};

} // namespace

TEST(Routing, CurrentHandlerFirstThenListeningOnes)
{
    auto view = MakeView(100, 60);
    // The view takes ownership of the handler; the pointer it returns is valid only while the view
    // lives.
    auto *current = static_cast<ProbeHandler *>(view->AddModeHandler(std::make_unique<ProbeHandler>(view.get(), 1)));
    auto *listener = static_cast<ProbeHandler *>(view->AddModeHandler(std::make_unique<ProbeHandler>(view.get(), 2)));
    auto *deaf = static_cast<ProbeHandler *>(view->AddModeHandler(std::make_unique<ProbeHandler>(view.get(), 3)));
    listener->listens = true;
    view->SetModeHandler(current, -1, -1);

    current->handles = true;
    EXPECT_TRUE(view->RouteMouseDown(Qt::RightButton, {}, 5, 5));
    // The listener sees the handled flag that the current handler left.
    EXPECT_EQ(current->Calls.last(), "MouseDown 0");
    EXPECT_EQ(listener->Calls.last(), "MouseDown 1");
    // This handler is neither current nor listening, so the press must pass it by.
    EXPECT_TRUE(deaf->Calls.isEmpty());

    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(view.get(), &press);
    // Handlers receive 27, the character code of Escape, and not Qt's much larger key value.
    EXPECT_EQ(current->Calls.last(), "Key 27");
    EXPECT_EQ(listener->Calls.last(), "Key 27");
}

TEST(Routing, TheWheelGoesToHandlersAndAlwaysCountsAsHandled)
{
    auto view = MakeView(100, 60);
    auto *current = static_cast<ProbeHandler *>(view->AddModeHandler(std::make_unique<ProbeHandler>(view.get(), 1)));
    view->SetModeHandler(current, -1, -1);
    current->handles = true;
    EXPECT_TRUE(view->RouteMouseWheel({}, {10, 10}, true));
    EXPECT_EQ(current->Calls.last(), "Wheel 1");
    EXPECT_DOUBLE_EQ(view->ViewScale(), 1); // taken by the handler: no zoom
    current->handles = false;
    EXPECT_TRUE(view->RouteMouseWheel({}, {10, 10}, true));
    // No handler took the wheel this time, so the view itself zooms, and a turn down makes the
    // scale smaller.
    EXPECT_LT(view->ViewScale(), 1);
    const double scale = view->ViewScale();
    // Shift and Ctrl together suppress the zoom, yet the wheel still counts as handled.
    EXPECT_TRUE(view->RouteMouseWheel(Qt::ShiftModifier | Qt::ControlModifier, {10, 10}, true));
    EXPECT_DOUBLE_EQ(view->ViewScale(), scale);
}

TEST(Routing, SwitchingHandlersAndTheirParameters)
{
    auto view = MakeView(100, 60);
    auto *first = static_cast<ProbeHandler *>(view->AddModeHandler(std::make_unique<ProbeHandler>(view.get(), 1)));
    auto *second = static_cast<ProbeHandler *>(view->AddModeHandler(std::make_unique<ProbeHandler>(view.get(), 2)));
    int changes = 0;
    view->OnModeChange = [&](QObject *) { ++changes; };
    // There is no handler yet, so setting none is no change: the result is false and the mode
    // event stays silent, as the count of 1 further down confirms.
    EXPECT_FALSE(view->SetModeHandler(nullptr, -1, -1));
    EXPECT_TRUE(view->SetModeHandler(first, 3, -1));
    EXPECT_EQ(first->SubModeGroup, 3);
    EXPECT_EQ(changes, 1);
    // The same handler and kept parameters: nothing.
    EXPECT_FALSE(view->SetModeHandler(first, -1, -1));
    // A parameter of -1 keeps the present value, and here 3 and 0 are the values already set, so
    // this call changes nothing either.
    EXPECT_FALSE(view->SetModeHandler(first, 3, 0));
    EXPECT_EQ(changes, 1);
    // New parameters re-activate.
    EXPECT_TRUE(view->SetModeHandler(first, -1, 4));
    // The list holds the whole history: one activation from the first call, then the pair from the
    // new parameter. The two refused calls left nothing in it.
    EXPECT_EQ(first->Calls, (QStringList{"Activate", "Deactivate", "Activate"}));
    EXPECT_EQ(first->SubModeItem, 4);
    // A failing deactivation of the old handler does not stop the switch.
    first->failDeactivate = true;
    EXPECT_TRUE(view->SetModeHandler(second, -1, -1));
    EXPECT_EQ(view->ModeHandler(), second);
    // On a re-selection with new parameters the failure reaches the caller.
    second->failDeactivate = true;
    // Here the handler being deactivated is also the one being selected, and its exception is not
    // swallowed as it was for the old handler above.
    EXPECT_THROW(view->SetModeHandler(second, 7, -1), std::runtime_error);
}

TEST(Routing, NamesAndClasses)
{
    TContainer view;
    // Setting a mode by name ignores case, while the search by name further down needs the exact
    // spelling.
    EXPECT_TRUE(view.SetModeByName("containermodepan", -1, -1));
    EXPECT_EQ(view.Mode(), cmPan);
    EXPECT_FALSE(view.SetModeByName("NoSuchMode", -1, -1));
    EXPECT_EQ(view.FindModeHandler("containermodepan"), nullptr);
    EXPECT_EQ(view.FindModeHandler("ContainerModePan"), view.ModeHandler());
    // The number has to match as well as the class: 0 finds the pan handler and 1 finds nothing.
    EXPECT_EQ(view.FindModeHandlerByClass<TContainerModePan>(0), view.ModeHandler());
    EXPECT_EQ(view.FindModeHandlerByClass<TContainerModePan>(1), nullptr);
}

TEST(Routing, FormatOverrideCursorTurnsMultiWithShiftOrCtrl)
{
    auto view = MakeView(100, 60);
    // Cursor 119 has a counterpart, 124, that is shown while Shift or Ctrl is down. With the
    // override back at 0 the modifier makes no difference and the arrow is used.
    view->SetCursorOverride(119);
    EXPECT_EQ(view->EffectiveCursor({}, 0, 0), 119);
    EXPECT_EQ(view->EffectiveCursor(Qt::ShiftModifier, 0, 0), 124);
    EXPECT_EQ(view->EffectiveCursor(Qt::ControlModifier, 0, 0), 124);
    view->SetCursorOverride(0);
    EXPECT_EQ(view->EffectiveCursor(Qt::ShiftModifier, 0, 0), crArrow);
}

TEST(Routing, EnterAndLeaveReachTheCurrentThenTheListeningHandlers)
{
    auto view = MakeView(100, 60);
    auto *current = static_cast<ProbeHandler *>(view->AddModeHandler(std::make_unique<ProbeHandler>(view.get(), 1)));
    auto *listener = static_cast<ProbeHandler *>(view->AddModeHandler(std::make_unique<ProbeHandler>(view.get(), 2)));
    auto *deaf = static_cast<ProbeHandler *>(view->AddModeHandler(std::make_unique<ProbeHandler>(view.get(), 3)));
    listener->listens = true;
    view->SetModeHandler(current, -1, -1);
    // Drops the activation entry so that the list below holds only the enter and leave calls.
    current->Calls.clear();

    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), view->mapToGlobal(QPointF(5, 5)));
    QCoreApplication::sendEvent(view.get(), &enter);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(view.get(), &leave);
    EXPECT_EQ(current->Calls, QStringList({"Enter", "Leave"}));
    EXPECT_EQ(listener->Calls, QStringList({"Enter", "Leave"}));
    EXPECT_TRUE(deaf->Calls.isEmpty());
}
