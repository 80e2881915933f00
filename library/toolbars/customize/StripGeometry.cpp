/*
 * Computes where a user toolbar's buttons lie in the strip by adding up item widths from
 * StripFirstX; nothing is cached, so results follow the current items.
 */
#include "library/toolbars/customize/StripGeometry.h"

#include "library/toolbars/config/DocToolbar.h"

namespace {
constexpr int SeparatorWidth = 11;
constexpr int ButtonWidth = 23;
constexpr int AppendMargin = 11;
}

int StripItemWidth(const TUserToolbar &toolbar, int index)
{
    return toolbar.GetItem(index).Kind == ikSeparator ? SeparatorWidth : ButtonWidth;
}

int StripItemLeft(const TUserToolbar &toolbar, int index)
{
    int left = StripFirstX;
    for (int i = 0; i < index; ++i)
        left += StripItemWidth(toolbar, i);
    return left;
}

int StripEnd(const TUserToolbar &toolbar)
{
    return StripItemLeft(toolbar, toolbar.GetItemCount());
}

int StripWidth(const TUserToolbar &toolbar)
{
    // StripEnd already contains the left margin. For button, separator, button it is 11 + 57 = 68,
    // and the width is 22 + 68 - 11 = 79.
    return 2 * StripFirstX + StripEnd(toolbar) - StripFirstX;
}

int HitTestStrip(const TUserToolbar &toolbar, int x, bool forDrop)
{
    int end = StripFirstX;
    for (int i = 0; i < toolbar.GetItemCount(); ++i) {
        end += StripItemWidth(toolbar, i);
        // An x left of the first button also gives 0.
        if (end >= x)
            return i;
    }
    return forDrop && x < end + AppendMargin ? toolbar.GetItemCount() : -1;
}

StripDropPlace StripDropAt(const TUserToolbar &toolbar, int x)
{
    int left = StripFirstX;
    for (int i = 0; i < toolbar.GetItemCount(); ++i) {
        const int width = StripItemWidth(toolbar, i);
        // For a single button at 11 the middle is 22: x = 22 inserts before it, 23 to 44 append
        // with the mark at 34, and 45 is refused.
        if (left + width / 2 >= x)
            return {i, left};
        left += width;
    }
    if (x < left + AppendMargin)
        return {toolbar.GetItemCount(), left};
    return {};
}
