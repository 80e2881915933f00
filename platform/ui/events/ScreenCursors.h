#pragma once

#include <QCursor>

// A cursor by its numeric id. The standard ids 0 to -22 are the platform's own shapes;
// the library's own cursors take positive ids.
using TCursor = int;

constexpr TCursor crDefault = 0;
constexpr TCursor crNone = -1;
constexpr TCursor crArrow = -2;
constexpr TCursor crCross = -3;
constexpr TCursor crIBeam = -4;
constexpr TCursor crSize = -5;
constexpr TCursor crSizeNESW = -6;
constexpr TCursor crSizeNS = -7;
constexpr TCursor crSizeNWSE = -8;
constexpr TCursor crSizeWE = -9;
constexpr TCursor crUpArrow = -10;
constexpr TCursor crHourGlass = -11;
constexpr TCursor crDrag = -12;
constexpr TCursor crNoDrop = -13;
constexpr TCursor crHSplit = -14;
constexpr TCursor crVSplit = -15;
constexpr TCursor crMultiDrag = -16;
constexpr TCursor crSQLWait = -17;
constexpr TCursor crNo = -18;
constexpr TCursor crAppStart = -19;
constexpr TCursor crHelp = -20;
constexpr TCursor crHandPoint = -21;
constexpr TCursor crSizeAll = -22;

// The cursor of the id; an id without a cursor gives the arrow.
QCursor ScreenCursor(TCursor id);

// Stores a cursor of the program's own under the id, replacing what the id held; ScreenCursor
// gives it from then on, also for a standard id.
void SetScreenCursor(TCursor id, const QCursor &cursor);
// Whether a cursor was stored under the id.
bool HasStoredScreenCursor(TCursor id);
