/*
 * Computes status bar panel widths by plain integer arithmetic, keeping no state between calls.
 */
#include "library/trees/statusbar/StatusPanelWidths.h"

#include <algorithm>

int AutoSizedPanelWidth(int CaptionWidth, int MinAutoWidth, int Granularity, int CurrentWidth)
{
    const int wanted = std::max(CaptionWidth + 7, MinAutoWidth);
    if (Granularity <= 0)
        return wanted;
    // A caption of 43 wants 50; with granularity 10, widths from 50 to 70 stay, while 49 or 71
    // becomes 60.
    if (CurrentWidth < wanted || wanted + 2 * Granularity < CurrentWidth)
        return wanted + Granularity;
    return CurrentWidth;
}

int FloatPanelWidth(int BarWidth, int BarHeight, int AutoSizedSum)
{
    return std::max(0, BarWidth - AutoSizedSum - BarHeight - 10);
}
