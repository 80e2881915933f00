#pragma once

#include "platform/ui/events/ScreenCursors.h"

#include <Qt>

// Ids of the library's own cursors that other parts ask for by number.
constexpr TCursor crPan = 100;
constexpr TCursor crPanning = 101;
constexpr TCursor crZoomIn = 102;
constexpr TCursor crZoomOut = 103;
constexpr TCursor crAdjust = 104;
constexpr TCursor crSelect = 110;
constexpr TCursor crSelectPlus = 111;
constexpr TCursor crSelectMinus = 112;
constexpr TCursor crSelectXor = 113;
constexpr TCursor crMeasureDistance = 125;
constexpr TCursor crMeasureSquare = 126;
constexpr TCursor crColorSelect = 139;
constexpr TCursor crComposite = 999;

// The selection cursor for the held keys: Shift adds (111), else Ctrl toggles (113), else Alt
// removes (112), else plain selection (110).
TCursor GetSelectionCursor(Qt::KeyboardModifiers Shift);
