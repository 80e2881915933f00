#pragma once

#include "library/core/geometry/GeometryTypes.h"

#include "platform/base/Color.h"
#include "platform/ui/forms/Form.h"

#include <functional>
#include <limits>
#include <memory>

class QObject;

// The types that the map view shares with its content, its painters and its handlers.

enum TContainerGridType {
    cgtDotsBeneath, cgtDotsAbove, cgtCrossesBeneath, cgtCrossesAbove, cgtDashesBeneath,
    cgtDashesAbove, cgtLinesBeneath, cgtLinesAbove, cgtSquaresBeneath, cgtSquaresAbove
};
enum TMultipointTracker {
    mtNone, mtCircle1, mtCircle2, mtCircle3, mtSquare1, mtSquare2, mtSquare3, mtTriangle1,
    mtTriangle2, mtTriangle3
};
enum TTrackStopMode { tsNone, tsDblClick, tsRightClick };
// The selection band's colouring during point input: may change the fill colour (NoFillColor
// leaves the band unfilled) and whether the pen is solid.
using TTrackColorCallback = std::function<void(QObject *sender, TColor &color, bool &solidPen)>;
constexpr TColor NoFillColor = 0x1FFFFFFF;
enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };
// The view's frame: none or the sunken single one (bsNone, bsSingle).
using TBorderStyle = TFormBorderStyle;
// The phases of one progressive content drawing.
enum TDrawPhase { dpStarting, dpDrawing, dpFinishing };

// No deadline for a content step.
constexpr std::uint32_t NoDeadline = 0xFFFFFFFFu;

// What the content keeps between its drawing steps; the view owns it.
class TContentProgress
{
public:
    virtual ~TContentProgress() = default;
};

// One remembered view.
struct TContainerView
{
    double Scale = 1;
    TFlatPoint Origin;
};

// The device rectangle that holds nothing.
constexpr TRect EmptyDeviceRect{2147483647, 2147483647, -2147483647, -2147483647};

// The flat rectangle that holds nothing.
inline TFlatRect EmptyFlatRect()
{
    const double huge = std::numeric_limits<double>::max();
    return {huge, -huge, -huge, huge};
}
