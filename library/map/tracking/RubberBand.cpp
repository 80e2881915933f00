/*
 * Draws the shape being entered, from the points already given to the cursor, in not-XOR mode.
 * DrawRubberBand chooses the brush, then the pen, and then makes the drawing calls for the kind,
 * while the helpers settle the pen style, the point markers and the division lines. The order
 * counts for kind 4, whose Colouring callback may change solidPen before PenStyle reads it.
 * Nothing is kept between calls except what stays set on the canvas.
 */
#include "library/map/tracking/RubberBand.h"

#include <cmath>

namespace {

constexpr TColor SelectLeftColor = 0x00C0FFC0;
constexpr TColor SelectRightColor = 0x00FFE0C0;

// These kinds show as an area without an outline: DrawRubberBand gives them a solid grey brush and
// PenStyle a clear pen.
bool FilledKind(int kind)
{
    return kind == 5 || kind == 10 || kind == 12 || kind == 16;
}

TPenStyle PenStyle(const TRubberBand &band, bool solidPen)
{
    const int kind = band.Kind;
    const std::size_t count = band.Points.size();
    // Kind 16 with one point is drawn as a plain line to the cursor, which the clear pen chosen
    // below would leave invisible.
    if (kind == 1 || kind == 2 || kind == 14 || kind == 15 || (kind == 16 && count == 1))
        return psSolid;
    if (FilledKind(kind))
        return psClear;
    // With the first point at X 100, a cursor at X 80 gives a dotted pen and one at X 100 or
    // beyond a solid pen; kind 4 needs solidPen as well.
    if ((kind == 4 || kind == 9) && count == 1)
        return band.Cursor.X >= band.Points[0].X && (kind == 9 || solidPen) ? psSolid : psDot;
    return psDot;
}

void DrawMarker(TCanvas &canvas, const TPoint &p, TMultipointTracker tracker)
{
    const int sizes[] = {2, 3, 4};
    switch (tracker) {
    case mtCircle1: case mtCircle2: case mtCircle3: {
        // The index relies on the three circle enumerators being consecutive; the squares and
        // triangles below need the same of theirs.
        const int d = sizes[tracker - mtCircle1];
        canvas.Ellipse({p.X - d, p.Y - d, p.X + d + 1, p.Y + d + 1});
        break;
    }
    case mtSquare1: case mtSquare2: case mtSquare3: {
        const int d = sizes[tracker - mtSquare1];
        canvas.Rectangle({p.X - d, p.Y - d, p.X + d + 1, p.Y + d + 1});
        break;
    }
    case mtTriangle1: case mtTriangle2: case mtTriangle3: {
        const int d = 3 + (tracker - mtTriangle1);
        const TPoint triangle[] = {{p.X, p.Y - d}, {p.X - d, p.Y + d - 1}, {p.X + d, p.Y + d - 1}};
        canvas.Polygon(triangle, 3);
        break;
    }
    default:
        break;
    }
}

// The counts are numbers of lines, not of cells: 3 columns between X 0 and X 100 give lines at 25,
// 50 and 75. A cursor left of or above p0 works too, as the difference is then negative.
void DrawDivisions(TCanvas &canvas, const TPoint &p0, const TPoint &c, int columns, int rows)
{
    for (int s = 0; s < columns; ++s) {
        const int x = p0.X + int(std::lround(double(c.X - p0.X) * (s + 1) / (columns + 1)));
        canvas.MoveTo(x, p0.Y);
        canvas.LineTo(x, c.Y);
    }
    for (int s = 0; s < rows; ++s) {
        const int y = p0.Y + int(std::lround(double(c.Y - p0.Y) * (s + 1) / (rows + 1)));
        canvas.MoveTo(p0.X, y);
        canvas.LineTo(c.X, y);
    }
}

} // namespace

void DrawRubberBand(TCanvas &canvas, const TRubberBand &band)
{
    const int kind = band.Kind;
    if (band.Points.empty() && kind != 1 && kind != 2 && kind != 7)
        return;
    const TPoint c = band.Cursor;
    bool solidPen = true;
    canvas.BrushStyle = bsClear;
    if (FilledKind(kind)) {
        canvas.BrushStyle = bsSolid;
        canvas.BrushColor = Colors::clGray;
    } else if (kind == 4) {
        TColor fill = c.X < band.Points[0].X ? SelectLeftColor : SelectRightColor;
        if (band.Colouring)
            band.Colouring(fill, solidPen);
        if (fill != NoFillColor) {
            canvas.BrushStyle = bsSolid;
            canvas.BrushColor = fill;
        }
    }
    // Black in not-XOR mode inverts the pixels under the pen, so drawing the same outline a second
    // time restores them.
    canvas.Pen = TPen{Colors::clBlack, 1, PenStyle(band, solidPen), pmNotXor};
    std::vector<TPoint> path = band.Points;
    path.push_back(c);
    // Kinds 1, 2 and 7 can get here without a point, so the cursor stands in for the first one.
    const TPoint p0 = band.Points.empty() ? c : band.Points[0];
    switch (kind) {
    case 1: canvas.Ellipse({c.X - 2, c.Y - 2, c.X + 3, c.Y + 3}); break;
    case 2:
        for (const TPoint &p : band.Points)
            DrawMarker(canvas, p, band.Tracker);
        break;
    case 3: case 4: case 6:
        canvas.Rectangle({p0.X, p0.Y, c.X, c.Y});
        DrawDivisions(canvas, p0, c, band.Columns, band.Rows);
        if (kind == 6) {
            canvas.Pen = TPen{Colors::clBlack, 3, psSolid, pmNotXor};
            canvas.Rectangle({p0.X, p0.Y, c.X, c.Y});
        }
        break;
    case 5: canvas.Rectangle({p0.X, p0.Y, c.X, c.Y}); break;
    case 7: {
        const int left = c.X - band.FixedWidth / 2;
        const int top = c.Y - band.FixedHeight / 2;
        canvas.Rectangle({left, top, left + band.FixedWidth, top + band.FixedHeight});
        break;
    }
    case 8: case 9: case 10: {
        const int r = int(std::lround(std::hypot(c.X - p0.X, c.Y - p0.Y)));
        canvas.Ellipse({p0.X - r, p0.Y - r, p0.X + r, p0.Y + r});
        break;
    }
    case 11: case 12: canvas.Ellipse({p0.X, p0.Y, c.X, c.Y}); break;
    case 13: case 14: canvas.Polyline(path.data(), int(path.size())); break;
    case 15:
        // Points A and B with the cursor C give the closed path A, B, C, A; with A alone the
        // single line to C needs no closing.
        if (band.Points.size() >= 2)
            path.push_back(p0);
        canvas.Polyline(path.data(), int(path.size()));
        break;
    case 16:
        if (band.Points.size() == 1) {
            canvas.MoveTo(p0.X, p0.Y);
            canvas.LineTo(c.X, c.Y);
        } else {
            canvas.Polygon(path.data(), int(path.size()));
        }
        break;
    default: break;
    }
    // Only the pen mode is put back; the brush and the pen's colour, width and style stay as set
    // here.
    canvas.Pen.Mode = pmCopy;
}
