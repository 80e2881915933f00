#pragma once

#include "library/map/view/ContainerTypes.h"

#include "platform/ui/drawing/Canvas.h"

#include <functional>
#include <vector>

// The rubber band of point input: the shape being entered, from the entered points to the
// cursor C (device pixels), drawn with a not-XOR pen. Nothing before the first point except
// for kinds 1, 2 and 7.
struct TRubberBand
{
    int Kind = 0;
    std::vector<TPoint> Points;
    TPoint Cursor{2147483647, 2147483647};
    TMultipointTracker Tracker = mtSquare1;
    // Kind 7: the fixed rectangle in pixels.
    int FixedWidth = 0, FixedHeight = 0;
    // Kind 3: division lines.
    int Columns = 0, Rows = 0;
    // Kind 4: may recolour the fill (NoFillColor: none) and choose the pen.
    std::function<void(TColor &color, bool &solidPen)> Colouring;
};
void DrawRubberBand(TCanvas &canvas, const TRubberBand &band);
