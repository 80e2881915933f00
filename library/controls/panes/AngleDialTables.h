#pragma once

#include "library/controls/angles/AngleValueRules.h"

#include <QPoint>
#include <QString>
#include <array>
#include <vector>

// What the angle pane shows for each range: the preset buttons, the ticks drawn in black and
// the degree labels around the dial.

// The four presets, in button order.
std::array<int, 4> AnglePresets(TAngleRange range);

// The tick indexes (one every 15 degrees, taken modulo 24) drawn in black: first..last, turned
// for the origin.
struct TickRange
{
    int first = 0;
    int last = 23;
};
TickRange AngleTickRange(TAngleRange range, TAngleOrigin origin);

struct DialLabel
{
    QString text;
    QPoint at; // before the pane's x offset
};
// The large red labels and the small blue ones.
std::vector<DialLabel> AngleDialRedLabels(TAngleRange range, TAngleOrigin origin);
std::vector<DialLabel> AngleDialBlueLabels(TAngleRange range, TAngleOrigin origin);
