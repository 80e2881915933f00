/*
 * Reads the modifier keys and mouse buttons through Qt and packs them into the bits of
 * TShiftState. Without an application object nothing counts as held, so the functions can be
 * called before one exists.
 */
#include "library/core/system/KeyboardState.h"

#include <QGuiApplication>

namespace {

Qt::KeyboardModifiers HeldModifiers()
{
    // queryKeyboardModifiers asks the window system for the present state, whereas
    // keyboardModifiers would give the state as of the last event handled.
    return qGuiApp ? QGuiApplication::queryKeyboardModifiers() : Qt::NoModifier;
}

} // namespace

bool IsCtrlDown()
{
    return HeldModifiers().testFlag(Qt::ControlModifier);
}

bool IsShiftDown()
{
    return HeldModifiers().testFlag(Qt::ShiftModifier);
}

bool IsAltDown()
{
    return HeldModifiers().testFlag(Qt::AltModifier);
}

TShiftState GetCurrentShiftState()
{
    const Qt::KeyboardModifiers modifiers = HeldModifiers();
    const Qt::MouseButtons buttons = qGuiApp ? QGuiApplication::mouseButtons() : Qt::NoButton;
    // Bits add up: Shift with the left button gives 0x01 | 0x08 = 0x09.
    TShiftState state = 0;
    if (modifiers.testFlag(Qt::ShiftModifier))
        state |= ssShift;
    if (modifiers.testFlag(Qt::AltModifier))
        state |= ssAlt;
    if (modifiers.testFlag(Qt::ControlModifier))
        state |= ssCtrl;
    if (buttons.testFlag(Qt::LeftButton))
        state |= ssLeft;
    if (buttons.testFlag(Qt::RightButton))
        state |= ssRight;
    if (buttons.testFlag(Qt::MiddleButton))
        state |= ssMiddle;
    return state;
}
