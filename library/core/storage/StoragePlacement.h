#pragma once

#include "platform/base/Types.h"
#include "platform/ui/forms/Form.h"

#include <QList>
#include <QString>

// The window placement that a storage keeps, apart from any window: the texts of its values
// and the default position of a form that has none stored.

// The numbers of a "MinMaxPos" or "NormPos" text: words split at spaces and commas; a
// missing or bad number counts 0.
QList<int> PlacementNumbers(const QString &text, int count);

// "x,y,..." of the numbers.
QString PlacementText(const QList<int> &numbers);

// The show command of a window state (SW_SHOWNORMAL, SW_SHOWMINIMIZED, SW_SHOWMAXIMIZED) and
// back: 2 and 6 are minimised, 3 maximised, anything else normal.
int ShowCmdOf(TWindowState state);
TWindowState WindowStateOfShowCmd(int showCmd);

// Where a form of the given size goes within the reference rectangle. positionInGroup is the
// default position's place in its group of nine: Center, Left, LeftTop, LeftBottom, Top,
// Right, RightTop, RightBottom, Bottom.
TRect DefaultWindowRect(int positionInGroup, const TRect &reference, int width, int height);
