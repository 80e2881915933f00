/*
 * Turns cubic segments into polylines whose points lie on the curve. Flattener starts from the
 * segment ends and inflections, then keeps halving the piece with the longest chord until the
 * pieces are flat enough or the point limit is reached, and finally sorts the points into curve
 * order. FlattenPolynomials runs these steps and writes to the caller's buffer or to one from an
 * allocator. The Bezier functions first split each part into polynomials, flatten the parts one by
 * one and join the results.
 */
#include "library/core/geometry/CurveFlattening.h"

#include "library/core/geometry/DoubleRects.h"
#include "library/core/geometry/FlatParts.h"
#include "library/core/geometry/SegmentGeometry.h"

#include "platform/base/Exception.h"

#include <algorithm>
#include <cmath>
#include <queue>
#include <vector>

namespace {

[[noreturn]] void RaiseNoRoom()
{
    throw Exception(QStringLiteral("Недостаточно места для точек кривой"));
}

// A point of the polyline, ordered by its segment and its parameter on the segment.
struct CurvePoint
{
    // index and t form the sort key of WriteSorted, needed because refinement finds points out of
    // curve order.
    int index;
    double t;
    TDoublePoint3D point;
};

// A piece of a segment waiting for refinement.
struct Piece
{
    int index;
    double t0, t1;
    // The curve points at t0 and t1, kept so that halving evaluates the middle alone.
    TDoublePoint3D start, end;
    double chord;
};

bool ShorterChord(const Piece &a, const Piece &b)
{
    // priority_queue puts the greatest element on top, so a plain less-than yields the longest
    // chord first. When the limit stops refinement early, the points have gone to the longest
    // pieces.
    return a.chord < b.chord;
}

// The points found so far and the pieces waiting for refinement, longest chord first.
class Flattener
{
public:
    // Stores views, so the polynomials must outlive this object. y needs at least as many entries
    // as x, because the loops run over the size of x.
    Flattener(std::span<const TCubicPolynomial> x, std::span<const TCubicPolynomial> y)
        : x(x), y(y)
    {
    }

    void AddSegmentEnds()
    {
        for (int i = 0; i < int(x.size()); ++i) {
            const TDoublePoint3D start = PointAt(i, 0);
            const TDoublePoint3D end = PointAt(i, 1);
            // Each segment contributes both its ends, so a joint between two segments appears
            // twice: two segments without an inflection start with four points.
            points.push_back({i, 0, start});
            double t = 0;
            // The middle of an S-shaped segment can lie right on its chord, which would pass for a
            // flat piece and end its refinement. Splitting at the inflection leaves two pieces
            // that each bend one way.
            if (BezierInflection(x[i], y[i], t)) {
                const TDoublePoint3D inflection = PointAt(i, t);
                points.push_back({i, t, inflection});
                Queue(i, 0, t, start, inflection);
                Queue(i, t, 1, inflection, end);
            } else {
                Queue(i, 0, 1, start, end);
            }
            points.push_back({i, 1, end});
        }
    }

    // Refines while the point count is at most limit and below room, so a limit of n lets the
    // last refinement add point n + 1; room is the buffer that must hold every point.
    void Refine(std::size_t limit, std::size_t room, double tolerance)
    {
        while (!pieces.empty() && points.size() <= limit && points.size() < room) {
            const Piece piece = pieces.top();
            pieces.pop();
            // Halves the parameter interval, not the length, so the middle can lie nearer to one
            // end.
            const double tm = (piece.t0 + piece.t1) / 2;
            const TDoublePoint3D middle = PointAt(piece.index, tm);
            const double deviation =
                PointLineDistance(Planar(middle), Planar(piece.start), Planar(piece.end), true);
            // The floor of 1e-12 drops straight pieces even when tolerance is 0, which still
            // happens if the bounds of the curve have no size. A dropped piece stays in the
            // polyline as the chord between its ends.
            if (deviation > 1e-12 && (deviation > tolerance || tolerance <= 0)) {
                points.push_back({piece.index, tm, middle});
                // One point is added and two pieces replace the one taken out, so the waiting
                // pieces do not overlap.
                Queue(piece.index, piece.t0, tm, piece.start, middle);
                Queue(piece.index, tm, piece.t1, middle, piece.end);
            }
        }
    }

    std::size_t Count() const { return points.size(); }

    // out must have room for Count() points. A segment's end at t = 1 sorts before the next
    // segment's start at t = 0, and the stable sort keeps points with equal keys in the order they
    // were added.
    void WriteSorted(TModelPoint *out)
    {
        std::stable_sort(points.begin(), points.end(), [](const CurvePoint &a, const CurvePoint &b) {
            return a.index != b.index ? a.index < b.index : a.t < b.t;
        });
        for (const CurvePoint &p : points)
            *out++ = {p.point.X, p.point.Y};
    }

private:
    static TDoublePoint Planar(const TDoublePoint3D &p) { return {p.X, p.Y}; }

    TDoublePoint3D PointAt(int i, double t) const { return CubicPoint2D(x[i], y[i], t); }

    void Queue(int i, double t0, double t1, const TDoublePoint3D &start, const TDoublePoint3D &end)
    {
        pieces.push({i, t0, t1, start, end, std::hypot(end.X - start.X, end.Y - start.Y)});
    }

    std::span<const TCubicPolynomial> x, y;
    std::vector<CurvePoint> points;
    // The comparator type is a function pointer, which would be null by default, so ShorterChord
    // has to be passed in.
    std::priority_queue<Piece, std::vector<Piece>, decltype(&ShorterChord)> pieces{ShorterChord};
};

double DefaultTolerance(std::span<const TCubicPolynomial> x, std::span<const TCubicPolynomial> y)
{
    TDoubleRect bounds = EmptyDoubleRect;
    for (std::size_t i = 0; i < x.size(); ++i)
        bounds = UnionDoubleRect(bounds, CubicBounds(x[i], y[i]));
    // A thousandth of the larger side: bounds of 200 by 50 give a tolerance of 0.2. The precision
    // thus follows the size of the curve.
    return std::max(bounds.Right - bounds.Left, bounds.Top - bounds.Bottom) / 1000;
}

std::size_t PointLimit(int maxPoints)
{
    // Zero, negative and too large values all select MaxFlattenedPoints.
    return maxPoints <= 0 || maxPoints > MaxFlattenedPoints ? MaxFlattenedPoints
                                                             : std::size_t(maxPoints);
}

// The Bezier and straight segments of one part of control points.
void PartPolynomials(std::span<const TModelPoint> part, bool closed,
                     std::vector<TCubicPolynomial> &x, std::vector<TCubicPolynomial> &y)
{
    x.clear();
    y.clear();
    const int length = int(part.size());
    if (length == 0)
        return;
    // Counts the moves from point to point, with one more back to the start if closed; three moves
    // make a Bezier segment. Six points give five moves when open, so one segment and two lines,
    // and six when closed, so two segments.
    const int steps = length + (closed ? 1 : 0) - 1;
    const int bezierCount = steps / 3;
    // The modulo leads the index after the last point back to the first, which closes the ring.
    auto point = [&](int i) { return part[std::size_t(i % length)]; };
    for (int k = 0; k < bezierCount; ++k) {
        TCubicPolynomial px, py;
        BezierPolynomials(FourPoints(point(3 * k), point(3 * k + 1), point(3 * k + 2),
                                     point(3 * k + 3)),
                          px, py);
        x.push_back(px);
        y.push_back(py);
    }
    // The one or two moves left over become straight lines; a closed part of seven points ends
    // with the line from point 6 to point 0.
    for (int j = 0; j < steps % 3; ++j) {
        TCubicPolynomial px, py;
        LinePolynomials(point(3 * bezierCount + j), point(3 * bezierCount + j + 1), px, py);
        x.push_back(px);
        y.push_back(py);
    }
}

} // namespace

int FlattenPolynomials(std::span<const TCubicPolynomial> x, std::span<const TCubicPolynomial> y,
                       int maxPoints, double tolerance, void *userData,
                       TPointAllocFunc pointAlloc, std::span<TModelPoint> &points)
{
    // Either a buffer or an allocator is required; with both, the allocator is used.
    if (points.empty() && !pointAlloc)
        throw Exception(QStringLiteral("Функция PointAlloc не задана"));
    const std::size_t count = std::min(x.size(), y.size());
    if (count == 0)
        return 0;
    x = x.first(count);
    y = y.first(count);
    const std::size_t limit = PointLimit(maxPoints);
    // Refine may end one point above its limit, hence the extra place. A caller's own buffer is a
    // hard bound instead.
    const std::size_t room = pointAlloc ? MaxFlattenedPoints + 1 : points.size();
    if (tolerance <= 0)
        tolerance = DefaultTolerance(x, y);

    Flattener flattener(x, y);
    flattener.AddSegmentEnds();
    // The ends and inflections cannot be left out, so too many of them is an error. Exceeding
    // maxPoints is not: five segments with maxPoints = 2 still give at least ten points, just
    // without refinement.
    if (flattener.Count() > MaxFlattenedPoints || flattener.Count() > room)
        RaiseNoRoom();
    flattener.Refine(limit, room, tolerance);

    const int pointCount = int(flattener.Count());
    // The allocator is called once, when the final count is known.
    TModelPoint *buffer = pointAlloc ? pointAlloc(pointCount, userData) : points.data();
    if (!buffer)
        RaiseNoRoom();
    flattener.WriteSorted(buffer);
    // Narrows the caller's span to the points written, which can be fewer than the buffer holds.
    points = {buffer, std::size_t(pointCount)};
    return pointCount;
}

int FlattenPolynomials2D(std::span<const TCubicPolynomial> x,
                         std::span<const TCubicPolynomial> y, int maxPoints, double tolerance,
                         void *userData, TPointAllocFunc pointAlloc,
                         std::span<TModelPoint> &points)
{
    // Unequal counts raise an exception here, while FlattenPolynomials itself cuts both spans to
    // the shorter one.
    if (x.size() != y.size())
        throw Exception(QStringLiteral("Число входных полиномов A и B должно быть одинаковым"));
    if (x.empty())
        return 0;
    return FlattenPolynomials(x, y, maxPoints, tolerance, userData, pointAlloc, points);
}

void FlattenPolynomialsToArray(std::span<const TCubicPolynomial> x,
                               std::span<const TCubicPolynomial> y, int maxPoints,
                               double tolerance, TModelPointDynArray &points)
{
    points.clear();
    std::span<TModelPoint> written;
    // The array travels as userData to ModelPointArrayAlloc, and written merely receives the
    // resulting view. Without polynomials the array stays empty.
    FlattenPolynomials2D(x, y, maxPoints, tolerance, &points, ModelPointArrayAlloc, written);
}

int FlattenBezierParts(std::span<const TModelPoint> points, std::span<const int> lengths,
                       int partCount, bool closed, int maxPoints, double tolerance,
                       void *userData, TPointAllocFunc pointAlloc, std::span<int> outLengths,
                       std::span<TModelPoint> &outPoints)
{
    // Returns without touching outLengths or outPoints, so callers have to preset them.
    if (points.empty() || lengths.empty() || partCount <= 0 || !pointAlloc)
        return 0;
    const auto parts = FlatPartSpans(points, lengths, partCount);
    if (outLengths.size() < parts.size())
        RaiseNoRoom();

    // The parts are flattened into temporaries first, because the single allocation needs the
    // total of all of them.
    std::vector<TModelPointDynArray> flattened(parts.size());
    std::vector<TCubicPolynomial> x, y;
    std::size_t total = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        PartPolynomials(parts[i], closed, x, y);
        // maxPoints and tolerance apply to each part separately. With a tolerance of 0, a small
        // part gets a finer one than a large part.
        FlattenPolynomialsToArray(x, y, maxPoints, tolerance, flattened[i]);
        total += flattened[i].size();
    }
    TModelPoint *buffer = pointAlloc(int(total), userData);
    // A null buffer is accepted when there is nothing to write.
    if (!buffer && total > 0)
        RaiseNoRoom();
    TModelPoint *out = buffer;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        out = std::copy(flattened[i].begin(), flattened[i].end(), out);
        // An empty part records a length of 0, which keeps the lengths aligned with the input
        // parts.
        outLengths[i] = int(flattened[i].size());
    }
    outPoints = {buffer, total};
    return int(total);
}

void FlattenBezierPartsToArrays(std::span<const TModelPoint> points,
                                std::span<const int> lengths, int partCount, bool closed,
                                int maxPoints, double tolerance, TIntegerDynArray &outLengths,
                                TModelPointDynArray &outPoints)
{
    outPoints.clear();
    // Gives FlattenBezierParts its room for the lengths, and leaves zeros when it returns early. A
    // negative partCount counts as 0.
    outLengths.assign(std::size_t(std::max(partCount, 0)), 0);
    std::span<TModelPoint> written;
    FlattenBezierParts(points, lengths, partCount, closed, maxPoints, tolerance, &outPoints,
                       ModelPointArrayAlloc, outLengths, written);
}
