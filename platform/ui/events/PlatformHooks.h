#pragma once

#include <QRect>
#include <QString>

#include <cstdint>
#include <functional>

class QObject;
class QKeyEvent;
class TCanvas;

// Small routines that the platform calls at fixed points and that the library may set.
// Each is empty by default and called only when set.

// Asked before a key reaches the shortcuts: 1 the key was handled as a shortcut (nothing more
// happens), 2 it is no shortcut (it goes to the focused control as a plain key), 0 the usual
// shortcut search goes on.
using TShortCutHook = std::function<std::uint8_t(QObject *Component, QKeyEvent *Key)>;
extern TShortCutHook ShortCutHook;
std::uint8_t CallShortCutHook(QObject *Component, QKeyEvent *Key);
// Makes the application ask ShortCutHook for every key that may be a shortcut.
void InstallShortCutHookFilter();

// Paints the drop-down arrow of a toolbar button in the library's own style.
using TDropDownArrowPainter = std::function<void(std::uint8_t ArrowKind, TCanvas &Canvas, const QRect &Rect)>;
extern TDropDownArrowPainter DropDownArrowPainter;
void CallDropDownArrowPainter(std::uint8_t ArrowKind, TCanvas &Canvas, const QRect &Rect);

// What the message loop does when it has nothing to do: tells the idle-time users that the
// thread went idle, then the hook's result when set, else it waits for the next event and
// handles it (result 0).
using TIdleWaitHook = std::function<int()>;
extern TIdleWaitHook IdleWaitHook;
int IdleWait();
// The platform's own waiting loops (modal input, pauses): handles the thread's events until
// Finished says so, and whenever none is pending waits through IdleWait.
void HandleEventsUntil(const std::function<bool()> &Finished);

// The file that printing goes to instead of the printer; empty for the printer.
extern QString PrintOutputFileName;
