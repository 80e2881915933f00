/*
 * Turns the part of the map under the bitmap into ranges of grid indexes and draws a dot, cross,
 * line or cell for each index. DrawGrid first turns away the wrong pass, an empty area and too
 * dense a grid, then sets the clip and the pen, and only then picks the shape by gridType.
 * IndexRange bounds the loops, and the node lambda turns an index pair into canvas pixels. Indexes
 * count from flat (0, 0), so the grid keeps its place on the map while the view scrolls.
 */
#include "library/map/view/Container.h"

#include "library/core/geometry/DeviceRects.h"
#include "library/geometry/drawing/PatternedLines.h"
#include "library/map/painting/GridRules.h"
#include "library/map/view/ContainerTransformators.h"

#include <QPainter>
#include <array>
#include <cmath>

// The grid of the view: dots, crosses, dashes, lines or a checkerboard of squares, beneath
// the content or above it.

namespace {

// Reversed edges count as no area too, so an intersection that comes out inside out is caught by
// the same test.
bool HasArea(const TRect &r)
{
    return r.Right > r.Left && r.Bottom > r.Top;
}

// A range of grid indexes; empty when it is reversed or too long to be a real grid (a far
// view whose flat numbers no longer step by one).
struct IndexRange
{
    // The defaults 0 and -1 make a loop from First to Last run zero times, so a refused range
    // needs no flag of its own.
    double First = 0;
    double Last = -1;

    IndexRange(double first, double last, int limit)
    {
        if (std::isfinite(first) && std::isfinite(last) && last - first <= limit) {
            First = first;
            Last = last;
        }
    }
};

} // namespace

// A canvas pixel is the view's device point minus (dx, dy); note that dy comes first in the
// parameter list. An exception ends the drawing part way and does not reach the caller.
void TCustomContainer::DrawGrid(TCanvas &canvas, const TRect &clipRect, int dy, int dx, bool beneath)
{
    // Odd type numbers lie above the content and even ones beneath, so of two calls with beneath
    // true and false exactly one gets past this test.
    const bool aboveType = int(gridType) % 2 == 1;
    if (beneath == aboveType)
        return;
    try {
        // Set before the CanvasStateSaver below is made, so the brush origin changes even when one
        // of the later tests returns without drawing.
        SetHatchBrushOrigin(canvas, flatOrigin, viewScale);
        const TOffscreenBitmap &bitmap = *GetContentBitmap();
        TContainerLayerTransformator &view = *GetTransformator(nullptr);
        TRect area;
        TFlatRect limit;
        GetLimitExtent(limit);
        if (IsFlatRectEmpty(limit)) {
            area = HasArea(clipRect) ? clipRect : bitmap.BoundsRect();
        } else {
            // The limit comes out in the view's device coordinates and has to be shifted onto the
            // canvas before it can be cut with clipRect, which is used unshifted.
            view.FlatRectToDevice(limit, area);
            ShiftRect(area, -dx, -dy);
            if (HasArea(clipRect))
                area = RectIntersection(area, clipRect);
        }
        if (!HasArea(area))
            return;
        const double gx = gridSizeX;
        const double gy = gridSizeY;
        // Written as a negated comparison so that a NaN spacing is refused as well. A grid size of
        // 10 at scale 0.4 gives 4 pixels and draws nothing; at 0.5 it gives 5 and is drawn.
        if (!(gx * viewScale >= MinGridSpacing) || !(gy * viewScale >= MinGridSpacing))
            return;

        CanvasStateSaver saver(canvas);
        // The loops below run over the whole bitmap, so this clip is what keeps the grid inside
        // area.
        canvas.IntersectClipRect(QRect(area.Left, area.Top, area.Width(), area.Height()));
        TFlatRect f;
        view.DeviceRectToFlat({dx, dy, dx + bitmap.Width(), dy + bitmap.Height()}, f);
        // Nodes are at least 5 pixels apart here, so an 800 x 600 bitmap needs about 160 columns,
        // well under its limit of 1404.
        const int limitCount = bitmap.Width() + bitmap.Height() + 4;
        const auto node = [&](double i, double j) {
            TPoint p = view.FlatToDevice(FlatPoint(i * gx, j * gy));
            return TPoint{p.X - dx, p.Y - dy};
        };
        const QColor gridQColor = ColorToQColor(gridColor);
        canvas.Pen = TPen{gridColor, 1, psSolid, pmCopy};

        switch (gridType) {
        case cgtDotsBeneath:
        case cgtDotsAbove:
        case cgtCrossesBeneath:
        case cgtCrossesAbove: {
            // Rounding inwards keeps just the nodes in view: quotients of 2.3 and 7.8 give indexes
            // 3 to 7. Flat Y grows upwards, so Bottom supplies the first row and Top the last.
            const IndexRange is(std::ceil(f.Left / gx), std::floor(f.Right / gx), limitCount);
            const IndexRange js(std::ceil(f.Bottom / gy), std::floor(f.Top / gy), limitCount);
            const bool dots = gridType == cgtDotsBeneath || gridType == cgtDotsAbove;
            const int arm = GridCrossArm(gy * viewScale);
            for (double i = is.First; i <= is.Last; ++i)
                for (double j = js.First; j <= js.Last; ++j) {
                    const TPoint p = node(i, j);
                    if (dots) {
                        canvas.Painter().fillRect(p.X, p.Y, 1, 1, gridQColor);
                        continue;
                    }
                    canvas.MoveTo(p.X - arm, p.Y);
                    canvas.LineTo(p.X + arm + 1, p.Y);
                    canvas.MoveTo(p.X, p.Y - arm);
                    canvas.LineTo(p.X, p.Y + arm + 1);
                }
            break;
        }
        case cgtDashesBeneath:
        case cgtDashesAbove:
        case cgtLinesBeneath:
        case cgtLinesAbove: {
            canvas.BackgroundMode = bkTransparent;
            const bool dashes = gridType == cgtDashesBeneath || gridType == cgtDashesAbove;
            const TPoint zero = node(0, 0);
            // Phases lie in 0..3, so a dashed line starts at the phase minus 4, between -4 and -1
            // and thus ahead of the bitmap's edge. With zero.X at 5 the phase is 1 and the start
            // is -3, two whole dash periods before 5.
            const int s = DashPhase(zero.X);
            const int u = DashPhase(zero.Y);
            const int w = bitmap.Width();
            const int h = bitmap.Height();
            static constexpr std::array<double, 2> pattern{2, 2};
            const auto line = [&](TPoint a, TPoint b) {
                if (dashes) {
                    const std::array<TPoint, 2> points{a, b};
                    ExDrawPolyline(canvas, points, pattern, false, 1, false);
                } else {
                    canvas.MoveTo(a.X, a.Y);
                    canvas.LineTo(b.X, b.Y);
                }
            };
            // Starts one column before the first one in view: a quotient of 2.3 gives 2, not 3.
            const IndexRange is(std::ceil(f.Left / gx) - 1, std::floor(f.Right / gx), limitCount);
            for (double i = is.First; i <= is.Last; ++i) {
                const int x = node(i, 0).X;
                if (dashes)
                    line({x, u - 4}, {x, h + u});
                else
                    line({x, 0}, {x, h});
            }
            const IndexRange js(std::ceil(f.Bottom / gy) - 1, std::floor(f.Top / gy), limitCount);
            for (double j = js.First; j <= js.Last; ++j) {
                const int y = node(0, j).Y;
                if (dashes)
                    line({s - 4, y}, {w + s, y});
                else
                    line({0, y}, {w, y});
            }
            break;
        }
        case cgtSquaresBeneath:
        case cgtSquaresAbove: {
            canvas.BrushStyle = bsSolid;
            canvas.BrushColor = gridColor;
            canvas.Pen = TPen{gridColor, 1, psClear, pmNotXor};
            // An index names a cell by its left and lower corner, so rounding outwards takes in
            // the cells cut by the edges: a left quotient of 2.3 starts at cell 2, which spans 2
            // to 3.
            const IndexRange is(std::floor(f.Left / gx), std::ceil(f.Right / gx), limitCount);
            const IndexRange js(std::floor(f.Bottom / gy), std::ceil(f.Top / gy), limitCount);
            for (double i = is.First; i <= is.Last; ++i)
                for (double j = js.First; j <= js.Last; ++j) {
                    // Cells with an even index sum stay empty: (0, 0) is skipped, while (1, 0) and
                    // (0, 1) are filled.
                    if (std::fmod(std::fabs(i + j), 2) == 0)
                        continue;
                    const TPoint p1 = node(i, j);
                    // The next row up has the smaller device Y, so p1 is the lower left corner and
                    // p2 the upper right.
                    const TPoint p2 = node(i + 1, j + 1);
                    // The cell covers the pixels x1..x2 and y2 - 1..y1 - 1.
                    const std::array<TPoint, 4> cell{TPoint{p1.X, p2.Y - 1}, TPoint{p2.X + 1, p2.Y - 1},
                                                     TPoint{p2.X + 1, p1.Y}, TPoint{p1.X, p1.Y}};
                    canvas.Polygon(cell.data(), 4);
                }
            break;
        }
        }
    } catch (...) {
    }
}
