/*
 * Picks the selection cursor id from the held modifiers; with Shift and Ctrl together, Shift wins.
 */
#include "library/trees/cursors/CursorIds.h"

TCursor GetSelectionCursor(Qt::KeyboardModifiers Shift)
{
    if (Shift & Qt::ShiftModifier)
        return crSelectPlus;
    if (Shift & Qt::ControlModifier)
        return crSelectXor;
    if (Shift & Qt::AltModifier)
        return crSelectMinus;
    return crSelect;
}
