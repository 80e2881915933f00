#pragma once

#include "platform/base/Types.h"

// The handles around a selected object's device rectangle: 0-7 sizing (corners and sides
// clockwise from the top-left), 8-11 rotation at the corners, 12-19 skew beside the corners.

// The platform's standard sizing cursors, as cursor identifiers.
namespace Cursors {
constexpr int crDefault = 0;
constexpr int crSizeNESW = -6;
constexpr int crSizeNS = -7;
constexpr int crSizeNWSE = -8;
constexpr int crSizeWE = -9;
} // namespace Cursors

constexpr int RectHandleCount = 20;

// The handle's device position; any other number leaves p unchanged.
void GetRectHandlePoint(const TRect &r, int number, TPoint &p);
// The handle's cursor: a sizing cursor, or an identifier of the library's cursor list for the
// rotation and skew handles; crDefault for any other number.
int GetRectHandleCursor(int number);
// The sizing or rotation handle nearest to p at a distance below tolerance (the lower number
// on a tie); -1 when none.
int FindRectHandle(const TRect &r, const TPoint &p, int tolerance);
