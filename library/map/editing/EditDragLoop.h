#pragma once

#include "platform/base/Types.h"

#include <Qt>
#include <functional>

class QWidget;

// The modal loop of an editing drag: it takes every input event until the left button is
// released and hands on the moves (client point and held keys) and the key presses; a handler
// may end the drag early by raising. Nothing is dispatched meanwhile except paints.
struct TEditDragLoop
{
    std::function<void(const TPoint &at, Qt::KeyboardModifiers shift)> OnMove;
    std::function<void(int key)> OnKey;
    // The last client point that a mouse event carried (the release, normally).
    TPoint LastPoint;
    Qt::KeyboardModifiers LastShift;

    void Run(QWidget &view);
};
