/*
 * Draws polylines with a dash pattern measured in pixels, and closed Bezier parts as one canvas
 * path. ExDrawPolyline falls back to a plain solid line when the pattern cannot be drawn;
 * otherwise it feeds the segments in order to a DashWalk, which carries the unfinished pattern
 * length across corners and sends its pieces in batches. Start must come before the segments and
 * Finish after them, or the last batch is not drawn. ExDrawBezierPath builds its path part by
 * part, then strokes or fills it, or leaves it to the caller.
 */
#include "library/geometry/drawing/PatternedLines.h"

#include "library/geometry/transform/DevicePixels.h"

#include "platform/ui/drawing/Canvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Lengths of 1.99 pixels or less (and no number) cannot be drawn as dashes.
bool DrawableAsDashes(std::span<const double> pattern, double scale)
{
    // Comparing with "greater than" also turns down NaN. An empty pattern is refused here, which
    // spares NextLength a remainder by zero.
    return !pattern.empty() && std::all_of(pattern.begin(), pattern.end(), [scale](double entry) {
        return entry * scale > 1.99;
    });
}

// Puts the canvas pen back on every path out.
class PenRestorer
{
public:
    // Copies the pen, so it has to be constructed before the first change to it. The canvas must
    // outlive this object.
    explicit PenRestorer(TCanvas &canvas) : canvas(canvas), saved(canvas.Pen) {}
    ~PenRestorer() { canvas.Pen = saved; }
    PenRestorer(const PenRestorer &) = delete;
    PenRestorer &operator=(const PenRestorer &) = delete;

private:
    TCanvas &canvas;
    TPen saved;
};

void DrawPlain(TCanvas &canvas, std::span<const TPoint> points, bool closed)
{
    if (!closed) {
        canvas.Polyline(points.data(), int(points.size()));
        return;
    }
    // Polygon would fill the shape with the current brush, so the brush is cleared for the call
    // and then put back.
    const TBrushStyle brush = canvas.BrushStyle;
    canvas.BrushStyle = bsClear;
    canvas.Polygon(points.data(), int(points.size()));
    canvas.BrushStyle = brush;
}

// Walks the line along the pattern and draws the drawn lengths as two-point pieces, 64 in
// one call.
class DashWalk
{
public:
    DashWalk(TCanvas &canvas, std::span<const double> pattern, double scale, bool markCorners)
        : canvas(canvas), pattern(pattern), scale(scale), markCorners(markCorners)
    {
        buffer.reserve(BufferSize);
    }

    void Start(const TPoint &first) { Add(first); }

    void Segment(const TPoint &a, const TPoint &b)
    {
        const long double dx = b.X - a.X;
        const long double dy = b.Y - a.Y;
        const long double length = std::sqrt(dx * dx + dy * dy);
        // The previous segment closed its piece at the corner, so a dash that continues needs a
        // new starting point there.
        if (pieceOpen)
            Add(a); // the drawn length goes on from the corner
        long double position = 0;
        while (true) {
            const long double step = NextLength();
            // Each length that ends on this segment adds one point, which ends a dash or begins
            // one. With pattern 4, 2 on a segment 10 long, points fall at 4, 6 and 10, giving
            // dashes 0 to 4 and 6 to 10.
            if (position + step <= length) {
                position += step;
                const long double t = length > 0 ? position / length : 1;
                Add({DevicePixel(double(a.X + dx * t)), DevicePixel(double(a.Y + dy * t))});
                rest = 0;
                continue;
            }
            // The part reaching past the corner is kept for the next segment: a length of 4 begun
            // at 8 on a segment of 10 leaves 2.
            rest = position + step - length;
            break;
        }
        pieceOpen = drawing;
        if (drawing) {
            // Ends the piece at the corner, so the buffer holds whole pairs between segments.
            Add(b);
        } else if (markCorners) {
            // In a gap, the corner is marked by a piece that starts and ends on it.
            Add(b);
            Add(b);
        }
    }

    void Finish()
    {
        // Flush counts points in pairs, so a single leftover point is paired with itself.
        if (buffer.size() % 2 == 1)
            buffer.push_back(buffer.back());
        Flush();
    }

private:
    // Must be even: a full buffer is then 64 whole pieces, and a flush from Add cannot split one.
    static constexpr std::size_t BufferSize = 128;

    // The rest of an interrupted length, else the next entry (after the last the first).
    long double NextLength()
    {
        if (rest > 0)
            return rest;
        // The start value -1 wraps to 0 on the first call. Drawing alternates separately from the
        // index, so with three entries the first is a dash on the first pass and a gap on the
        // second.
        index = (index + 1) % pattern.size();
        if (started)
            drawing = !drawing;
        started = true;
        return static_cast<long double>(pattern[index]) * scale;
    }

    void Add(const TPoint &p)
    {
        if (buffer.size() == BufferSize)
            Flush();
        buffer.push_back(p);
    }

    void Flush()
    {
        // One entry of 2 per piece, as PolyPolyline expects a point count for each line.
        const std::vector<int> counts(buffer.size() / 2, 2);
        if (!counts.empty())
            canvas.PolyPolyline(buffer.data(), counts.data(), int(counts.size()));
        buffer.clear();
    }

    TCanvas &canvas;
    std::span<const double> pattern;
    long double scale;
    bool markCorners;
    std::vector<TPoint> buffer;
    std::size_t index = std::size_t(-1);
    long double rest = 0;
    bool started = false;
    bool drawing = true;
    bool pieceOpen = false;
};

} // namespace

void ExDrawPolyline(TCanvas &canvas, std::span<const TPoint> points,
                    std::span<const double> pattern, bool markCorners, double scale, bool closed)
{
    if (points.size() < 2)
        return;
    // Saves the pen before the style changes; the early returns below rely on it to put the pen
    // back.
    PenRestorer restorer(canvas);
    canvas.Pen.Style = psSolid;
    if (!DrawableAsDashes(pattern, scale)) {
        DrawPlain(canvas, points, closed);
        return;
    }
    // A scale of 0 or less gets this far only with negative entries: -4 at scale -1 passes as 4.
    // At scale 1 it is -4 again, and the second test sends it to DrawPlain.
    if (scale <= 0)
        scale = 1.0;
    // Tested again at the new scale: a negative entry would walk backwards for ever.
    if (!DrawableAsDashes(pattern, scale)) {
        DrawPlain(canvas, points, closed);
        return;
    }
    DashWalk walk(canvas, pattern, scale, markCorners);
    walk.Start(points[0]);
    for (std::size_t i = 1; i < points.size(); ++i)
        walk.Segment(points[i - 1], points[i]);
    // The closing segment carries the pattern on from the last point, so the dashes do not restart
    // there.
    if (closed)
        walk.Segment(points.back(), points[0]);
    walk.Finish();
}

namespace {

// The points of one part closed back to its first point, and their kinds.
bool AddBezierPart(TCanvas &canvas, std::span<const TPoint> part)
{
    const int n = int(part.size());
    std::vector<TPoint> points(part.begin(), part.end());
    points.push_back(part[0]);
    std::vector<std::uint8_t> types(points.size(), PT_BEZIERTO);
    // Index after the last full group of three that follows the start point. With n = 4, b is 4:
    // one curve through points 1 to 3, then a line back to the start. With n = 3, b is also 4 and
    // beyond n, so the added first point serves as the curve's end.
    const int b = n / 3 * 3 + 1;
    types[0] = PT_MOVETO;
    if (n >= b)
        types[std::size_t(b)] = PT_LINETO;
    if (n >= b + 1)
        types[std::size_t(b + 1)] = PT_LINETO;
    types.back() |= PT_CLOSEFIGURE;
    return canvas.PolyDraw(points.data(), types.data(), int(points.size()));
}

} // namespace

bool ExDrawBezierPath(TCanvas &canvas, std::span<const TPoint> points,
                      std::span<const int> counts, int mode)
{
    // The total is checked before the path begins, so a refusal leaves the canvas untouched and
    // the subspans below stay within points. Negative counts add nothing, just as the loop skips
    // them.
    std::size_t total = 0;
    for (const int count : counts)
        total += std::size_t(std::max(count, 0));
    if (total > points.size())
        return false;
    canvas.BeginPath();
    std::size_t first = 0;
    for (const int count : counts) {
        if (count <= 0)
            continue;
        if (!AddBezierPart(canvas, points.subspan(first, std::size_t(count)))) {
            // Drops the half-built path, so parts already added are not left open on the canvas.
            canvas.AbortPath();
            return false;
        }
        first += std::size_t(count);
    }
    canvas.EndPath();
    switch (mode) {
    case 0: canvas.StrokeAndFillPath(); break;
    case 1: canvas.StrokePath(); break;
    case 2: canvas.FillPath(); break;
    default: break; // the path stays for the caller
    }
    return true;
}
