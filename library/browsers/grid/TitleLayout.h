#pragma once

#include "platform/ui/drawing/Alignment.h"

#include <Qt>

#include <QRect>

// Where a title's caption and its expand arrow go. An expandable column (an ADT or array
// field) whose text rect is wider than the arrow gives up a square of the arrow's width at the
// text's trailing end: the right end, or the left on a right-to-left grid.
struct TTitleLayout
{
    QRect Text;
    QRect ArrowSquare; // empty when there is no arrow
    Qt::ArrowType Arrow = Qt::NoArrow;
    TAlignment Alignment = taLeftJustify;
};

// Collapsed columns point the arrow forward and expanded ones back; a right-to-left grid mirrors
// both the arrow and the caption's alignment.
TTitleLayout LayOutTitle(const QRect &textRect, int arrowWidth, bool expandable, bool expanded, bool rightToLeft,
                         TAlignment alignment);
