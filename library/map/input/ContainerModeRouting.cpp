// The view's registry of mode handlers, switching the current one, and the order in which
// input reaches them: the current handler first, then the ones listening while inactive.
#include "library/map/view/Container.h"
#include "library/map/view/ContainerModeHandler.h"

#include "platform/ui/events/VirtualKeys.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QWheelEvent>

namespace {

// The cursor registry's "FORMAT" cursor shows as "FORMAT_MULTI" while Ctrl or Shift is held.
constexpr TCursor FormatCursor = 119;
constexpr TCursor FormatMultiCursor = 124;

// Activation and deactivation failures of a handler that is being switched are its own.
template <class Action> void Swallowed(Action action)
{
    try {
        action();
    } catch (...) {
    }
}

} // namespace

// Makes handler the current mode, or leaves the view without one when it is null. A negative a or
// b keeps that sub-mode as it is. Returns true only when something was switched; a view being
// destroyed, null on null, or the same handler with the same sub-modes gives false without any
// notification.
bool TCustomContainer::SetModeHandler(TContainerModeHandler *handler, int a, int b)
{
    if (destroying || (!modeHandler && !handler))
        return false;
    if (handler == modeHandler) {
        // For a handler at group 2, item 0, the call (2, -1) changes nothing and returns false,
        // while (2, 1) restarts the handler with item 1.
        if ((a < 0 || a == handler->SubModeGroup) && (b < 0 || b == handler->SubModeItem))
            return false;
        // The sub-modes are written between the two calls, so Deactivate still sees the old ones
        // and Activate the new ones. Exceptions from either call reach the caller here, and one
        // from Deactivate leaves the sub-modes unchanged.
        handler->Deactivate();
        if (a >= 0)
            handler->SubModeGroup = a;
        if (b >= 0)
            handler->SubModeItem = b;
        handler->Activate();
    } else {
        if (modeHandler)
            Swallowed([this] { modeHandler->Deactivate(); });
        // Set before Activate runs, so the handler already counts as current during its own
        // activation. It also stays current when Activate throws, because that exception is
        // swallowed.
        modeHandler = handler;
        if (handler) {
            if (a >= 0)
                handler->SubModeGroup = a;
            if (b >= 0)
                handler->SubModeItem = b;
            Swallowed([handler] { handler->Activate(); });
        }
    }
    UpdateCursor();
    DoModeChange();
    return true;
}

// The view keeps ownership and the caller gets a plain pointer for lookups and switching.
// Registration order matters later: it is the order in which listeners receive input and names are
// searched.
TContainerModeHandler *TCustomContainer::AddModeHandler(std::unique_ptr<TContainerModeHandler> handler)
{
    modeHandlers.push_back(std::move(handler));
    return modeHandlers.back().get();
}

// Matches the exact spelling, while SetModeByName ignores case.
TContainerModeHandler *TCustomContainer::FindModeHandler(const QString &name) const
{
    for (const auto &handler : modeHandlers)
        if (handler->GetName() == name)
            return handler.get();
    return nullptr;
}

bool TCustomContainer::SetModeByName(const QString &name, int a, int b)
{
    for (const auto &handler : modeHandlers)
        if (handler->GetName().compare(name, Qt::CaseInsensitive) == 0) {
            // The result of the switch is dropped: true means that a handler of that name exists,
            // even when it was already current and nothing changed.
            SetModeHandler(handler.get(), a, b);
            return true;
        }
    return false;
}

void TCustomContainer::InitiateAction()
{
    for (const auto &handler : modeHandlers)
        handler->InitiateAction();
}

// Leaves out the current handler, which the routing methods call separately, so that it does not
// get the same event twice. They ask for this list after the current handler has run, so a mode
// switch made during that call already affects who is left out.
std::vector<TContainerModeHandler *> TCustomContainer::ListeningHandlers(bool keys) const
{
    std::vector<TContainerModeHandler *> result;
    for (const auto &handler : modeHandlers)
        if (handler.get() != modeHandler
            && (keys ? handler->WantsKeysWhenInactive() : handler->WantsMouseWhenInactive()))
            result.push_back(handler.get());
    return result;
}

// Handlers receive the wheel position in screen coordinates, unlike the other mouse events, which
// pass client coordinates. The built-in MouseWheelNotch gets the client point and runs only when
// no handler has left the event marked as handled.
bool TCustomContainer::RouteMouseWheel(Qt::KeyboardModifiers shift, const TPoint &clientPoint,
                                       bool down)
{
    bool handled = false;
    const QPoint screen = mapToGlobal(QPoint(clientPoint.X, clientPoint.Y));
    const TPoint screenPoint{screen.x(), screen.y()};
    if (modeHandler)
        modeHandler->MouseWheel(shift, screenPoint, down, handled);
    for (TContainerModeHandler *handler : ListeningHandlers(false))
        handler->MouseWheel(shift, screenPoint, down, handled);
    if (!handled)
        MouseWheelNotch(down, shift, clientPoint);
    return true;
}

bool TCustomContainer::RouteMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)
{
    bool handled = false;
    if (modeHandler)
        modeHandler->MouseDown(button, shift, x, y, handled);
    // A handled press does not end the round: the listeners are still called, with the same flag,
    // and its final value is the result.
    for (TContainerModeHandler *handler : ListeningHandlers(false))
        handler->MouseDown(button, shift, x, y, handled);
    return handled;
}

bool TCustomContainer::RouteMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)
{
    bool handled = false;
    if (modeHandler)
        modeHandler->MouseUp(button, shift, x, y, handled);
    for (TContainerModeHandler *handler : ListeningHandlers(false))
        handler->MouseUp(button, shift, x, y, handled);
    return handled;
}

void TCustomContainer::RouteMouseMove(Qt::KeyboardModifiers shift, int x, int y)
{
    if (OnCursorPosChange)
        OnCursorPosChange(this, GetTransformator(nullptr)->DeviceToFlat({x, y}));
    if (modeHandler)
        modeHandler->MouseMove(shift, x, y);
    for (TContainerModeHandler *handler : ListeningHandlers(false))
        handler->MouseMove(shift, x, y);
    // Resent moves often repeat the last position, and the cross-hair needs no redrawing for
    // those.
    if (crossPos.X != x || crossPos.Y != y)
        MoveCrossHair({x, y});
    // Comes last so that the cursor reflects a mode or override that the handlers have just
    // changed.
    UpdateCursor();
}

// Replays a mouse move at the pointer's present place, for use when something under a resting
// mouse has changed. It does nothing unless the pointer is over this widget and inside its client
// area, and it reports no modifiers even if a key is held.
void TCustomContainer::ResendMouseMove()
{
    if (!handleCreated || !underMouse())
        return;
    const QPoint at = mapFromGlobal(QCursor::pos());
    if (ClientRect().contains(at))
        RouteMouseMove(Qt::NoModifier, at.x(), at.y());
}

void TCustomContainer::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    if (modeHandler)
        modeHandler->MouseEnter();
    for (TContainerModeHandler *handler : ListeningHandlers(false))
        handler->MouseEnter();
}

void TCustomContainer::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    if (modeHandler)
        modeHandler->MouseLeave();
    for (TContainerModeHandler *handler : ListeningHandlers(false))
        handler->MouseLeave();
}

void TCustomContainer::RouteKeyDown(std::uint16_t &key, Qt::KeyboardModifiers shift)
{
    if (modeHandler)
        modeHandler->KeyDown(key, shift);
    // Key listeners are chosen by WantsKeysWhenInactive, so a handler that listens only to the
    // mouse gets no keys while inactive.
    for (TContainerModeHandler *handler : ListeningHandlers(true))
        handler->KeyDown(key, shift);
}

void TCustomContainer::RouteKeyUp(std::uint16_t &key, Qt::KeyboardModifiers shift)
{
    if (modeHandler)
        modeHandler->KeyUp(key, shift);
    for (TContainerModeHandler *handler : ListeningHandlers(true))
        handler->KeyUp(key, shift);
}

void TCustomContainer::wheelEvent(QWheelEvent *event)
{
    const int delta = event->angleDelta().y();
    // Accepted before the delta is checked, so a purely horizontal scroll is also consumed here
    // and does not travel on to the parent widget.
    event->accept();
    if (delta == 0)
        return;
    const QPoint at = event->position().toPoint();
    // Only the sign of the delta counts: an event of 240 is one step, just like one of 120.
    // Negative means down.
    RouteMouseWheel(event->modifiers(), {at.x(), at.y()}, delta < 0);
}

void TCustomContainer::keyPressEvent(QKeyEvent *event)
{
    std::uint16_t key = VirtualKeyOfQtKey(event->key());
    // A zero code means the Qt key has no virtual key, so the handlers are not called. QWidget
    // gets the event in either case.
    if (key)
        RouteKeyDown(key, event->modifiers());
    QWidget::keyPressEvent(event);
}

void TCustomContainer::keyReleaseEvent(QKeyEvent *event)
{
    std::uint16_t key = VirtualKeyOfQtKey(event->key());
    if (key)
        RouteKeyUp(key, event->modifiers());
    QWidget::keyReleaseEvent(event);
}

void TCustomContainer::SetCursorOverride(TCursor cursor)
{
    if (cursor == cursorOverride)
        return;
    cursorOverride = cursor;
    UpdateCursor();
}

// An override wins over the mode's cursor, and 0 means no override. With override 119, holding
// Ctrl or Shift gives 124, while Alt alone still gives 119.
TCursor TCustomContainer::EffectiveCursor(Qt::KeyboardModifiers shift, int x, int y)
{
    if (cursorOverride == FormatCursor && (shift & (Qt::ShiftModifier | Qt::ControlModifier)))
        return FormatMultiCursor;
    if (cursorOverride != 0)
        return cursorOverride;
    return GetModeCursor(shift, x, y);
}

void TCustomContainer::UpdateCursor()
{
    if (!handleCreated)
        return;
    const QPoint at = mapFromGlobal(QCursor::pos());
    // The keyboard and the pointer are queried live because this also runs outside input events,
    // for instance after a mode switch.
    SetCursorKind(EffectiveCursor(QApplication::queryKeyboardModifiers(), at.x(), at.y()));
}
