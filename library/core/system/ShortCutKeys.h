#pragma once

#include <QKeySequence>
#include <cstdint>

// A stored 16-bit shortcut code: the virtual key code in the low byte, Shift 0x2000, Ctrl
// 0x4000, Alt 0x8000.
using TShortCut = std::uint16_t;
constexpr TShortCut scShift = 0x2000;
constexpr TShortCut scCtrl = 0x4000;
constexpr TShortCut scAlt = 0x8000;

// The key sequence of a shortcut code; empty for 0 and for keys without a Qt key.
QKeySequence ShortCutToKeySequence(TShortCut shortCut);
