#pragma once

#include "library/controls/angles/AngleValueRules.h"
#include "platform/base/DateTime.h"

#include <QPointF>

// The arithmetic of the drop-down panes of the date, time and angle edits, apart from the
// widgets: where a mouse position points on a dial or a month grid.

// The distance from a point to the segment a..b: perpendicular when the point projects inside
// it, else to the nearer end; a segment not longer than 1 counts as its end point a.
double DistanceToSegment(QPointF point, QPointF a, QPointF b);

// The end of a dial hand of drawing angle Theta (radians clockwise from 12 o'clock) and
// length Length from the centre, in screen coordinates.
QPointF DialPoint(QPointF centre, double theta, double length);

// The angle a drag to (x, y) picks on an angle dial centred at (cx, cy): degrees from 12
// o'clock clockwise to a sixth of a degree, turned for the origin, shifted by whole turns
// towards the middle of the range and clamped into it.
double AngleDialDragAngle(int x, int y, int cx, int cy, TAngleOrigin origin, TAngleRange range);

// The value a drag to (x, y) picks on the clock dial: the hour hand's 12-hour position, in the
// morning or the afternoon whichever lies nearer the current time of day (the afternoon when
// both are as near), on the current value's day.
TDateTime ClockDragValue(int x, int y, int cx, int cy, TDateTime current);

// The first cell of the month grid: the Monday on or before the first day of the value's month.
TDateTime CalendarFirstCell(TDateTime value);
// The date under (x, y) of the grid that starts with FirstCell; not bounded to the six weeks.
TDateTime CalendarDateAt(TDateTime firstCell, int x, int y);
