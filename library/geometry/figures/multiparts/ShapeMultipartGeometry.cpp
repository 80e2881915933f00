// The geometry of a multipart: containment, crossings, lengths and areas, the rebuilding of
// its parts through the geometric net and the densifying of its parts.
#include "library/geometry/figures/multiparts/ShapeMultipart.h"

#include "library/core/geometry/BezierMeasures.h"
#include "library/core/geometry/DoubleRects.h"
#include "library/core/geometry/PartArrays.h"
#include "library/core/geometry/PolygonGeometry.h"
#include "library/core/geometry/SegmentGeometry.h"
#include "library/geometry/spatial/GeometricNet.h"

#include <cmath>

namespace {

// Measures multiparts and rebuilds their parts. The containment, length and area queries take a
// Curve argument that picks the straight or the Bezier calculation, and IsPolygon decides whether
// a part counts as closed. The straight area comes from a copy whose parts SimplifyStructure has
// run through the geometric net, and is then cached behind a flag. SimplifyStructure and
// InsertIntermediatePoints change the figure itself: both build new matrices aside and store them
// with SetPartsWithValues, after an early return when there is nothing to do.
constexpr int AreaSlot = 4;

// Twice the signed area of a ring by the trapezoid sums.
double RingAreaTerm(const TModelPointDynArray &p)
{
    const std::size_t n = p.size();
    // The closing edge from the last point to the first starts the sum, so the ring must have at
    // least one point. The square (0,0), (1,0), (1,1), (0,1) gives 0 + 0 + 0 - 2 = -2: a
    // counterclockwise ring is negative.
    double h = (p[0].X - p[n - 1].X) * (p[0].Y + p[n - 1].Y);
    for (std::size_t j = 0; j + 1 < n; ++j)
        h += (p[j + 1].X - p[j].X) * (p[j + 1].Y + p[j].Y);
    return h;
}

} // namespace

bool TShapeMultipart::ContainsPoint(const TModelPoint &Point, bool Curve) const
{
    return Curve ? PointInBezierPolygon(Point, parts) : PointInPolygon(Point, parts);
}

bool TShapeMultipart::EdgesIntersect(const TShapeMultipart &Other) const
{
    TModelPointDynArray points, otherPoints;
    TIntegerDynArray counts, otherCounts;
    GetPointsAndPartCounts(points, counts);
    Other.GetPointsAndPartCounts(otherPoints, otherCounts);
    return PolylinesCross(points, counts, int(counts.size()), IsPolygon(), otherPoints,
                          otherCounts, int(otherCounts.size()), Other.IsPolygon());
}

double TShapeMultipart::GetOpenLength(bool Curve) const
{
    return Curve ? BezierPartsLength(parts) : PolylineLength(parts);
}

double TShapeMultipart::GetClosedLength(bool Curve) const
{
    return Curve ? BezierRingsLength(parts) : PolygonPerimeter(parts);
}

double TShapeMultipart::GetLength(bool Curve) const
{
    return IsPolygon() ? GetClosedLength(Curve) : GetOpenLength(Curve);
}

double TShapeMultipart::GetPerimeter(bool Curve) const
{
    return IsPolygon() ? GetClosedLength(Curve) : 0;
}

double TShapeMultipart::GetArea(bool Curve)
{
    return IsPolygon() ? ComputeArea(Curve) : 0;
}

double TShapeMultipart::ComputeArea(bool Curve)
{
    // The curved area is worked out anew on each call; the cache holds the straight area alone.
    if (Curve)
        return std::fabs(BezierRingsArea(parts, false));
    if (TestCacheFlag(AreaSlot))
        return cachedArea;
    // Holes come back from the simplification against their outer ring, so they subtract.
    std::unique_ptr<TShapeMultipart> copy(
        static_cast<TShapeMultipart *>(ClassInfo().Create(nullptr)));
    // The work is done on an ownerless copy of the same class, so asking for the area leaves this
    // figure's own parts as they are.
    copy->ResetParts(parts);
    // Force makes the net's contours replace the parts even when the net reports no change, so the
    // sum below always runs over rebuilt rings.
    copy->SimplifyStructure(true, false);
    double sum = 0;
    for (const TModelPointDynArray &part : copy->parts)
        if (part.size() > 2)
            sum += RingAreaTerm(part) / 2;
    // The absolute value is taken of the whole sum, not of each ring; otherwise holes would add to
    // the area.
    cachedArea = std::fabs(sum);
    SetCacheFlag(AreaSlot);
    return cachedArea;
}

bool TShapeMultipart::SimplifyStructure(bool Force, bool RemoveCollinear)
{
    CheckEditable();
    TGeometricNet net(1);
    net.SetExtent(PointMatrixBounds(parts));
    // Heights and measures travel with the points through the net; null stands for a value this
    // class does not have.
    net.AddContours(parts, HasZ() ? &zs : nullptr, true, 0, HasM() ? &ms : nullptr);
    net.InsertPendingSegments();
    net.BuildNodeRibLists();
    if (RemoveCollinear)
        net.Simplify();
    // Leaving here, before the TFigureUpdate, keeps an unchanged figure free of any update.
    if (!Force && !net.Changed())
        return false;
    TFigureUpdate update(*this, QStringLiteral("Упрощение структуры полигона"));
    TModelPointDynMatrix newParts;
    TDoubleDynMatrix newZs, newMs;
    net.GetContours(newParts, &newZs, true, -1, &newMs);
    // An empty matrix tells SetPartsWithValues to skip that value, so what the net returned for a
    // missing Z or M is dropped.
    SetPartsWithValues(newParts, HasZ() ? newZs : TDoubleDynMatrix(),
                       HasM() ? newMs : TDoubleDynMatrix());
    return true;
}

bool TShapeMultipart::InsertIntermediatePoints(int Count, double Step)
{
    CheckEditable();
    const bool ring = IsPolygon();
    const double length = ring ? GetClosedLength(false) : GetOpenLength(false);
    // Without a step, Count alone sets it: length 100 and Count 4 give a step of 25.
    if (Step <= 0) {
        if (Count < 1)
            return false;
        Step = length / Count;
    }
    // A positive Count must be at least the present number of points. If Count steps do not cover
    // the length, the step is widened: length 100, Count 10 and Step 5 cover 50, so Step becomes
    // 100 / 11, about 9.09.
    if (Count > 0) {
        if (Count < GetTotalPointCount())
            return false;
        if (Count * Step < length)
            Step = length / (Count + 1);
    }
    // Written as a negation so that NaN is refused along with the zero step of a figure without
    // length.
    if (!(Step > 0))
        return false;
    // How many points each segment gets, segment i running from point i to the next.
    auto extraPoints = [&](const TModelPointDynArray &part, std::size_t i) -> int {
        const TModelPoint &end = part[(i + 1) % part.size()];
        const double d = ModelPointDistance(part[i], end);
        // k extra points cut the segment into k + 1 equal pieces, each shorter than Step: d = 25
        // with Step = 10 gives 2 points and pieces of 8.33. A segment exactly one step long stays
        // whole.
        return d > Step ? int(std::trunc(d / Step)) : 0;
    };
    auto segmentCount = [&](const TModelPointDynArray &part) {
        return part.size() < 2 ? std::size_t(0) : ring ? part.size() : part.size() - 1;
    };
    bool grows = false;
    for (const TModelPointDynArray &part : parts)
        for (std::size_t i = 0; i < segmentCount(part) && !grows; ++i)
            grows = extraPoints(part, i) > 0;
    if (!grows)
        return false;
    TFigureUpdate update(*this, QStringLiteral("Вставка промежуточных точек"));
    TModelPointDynMatrix newParts = parts;
    // ms and zs are read below whether or not the class has them, so both must keep the shape of
    // parts.
    TDoubleDynMatrix newMs = ms, newZs = zs;
    for (std::size_t p = 0; p < parts.size(); ++p) {
        const TModelPointDynArray &part = parts[p];
        const std::size_t segments = segmentCount(part);
        // A part with fewer than two points keeps the copy made above.
        if (segments == 0)
            continue;
        newParts[p].clear();
        newMs[p].clear();
        newZs[p].clear();
        for (std::size_t i = 0; i < segments; ++i) {
            const std::size_t e = (i + 1) % part.size();
            const int k = extraPoints(part, i);
            // a = 0 writes the segment's start point itself and the end is left to the next
            // segment, so no vertex appears twice. With k = 2, t runs 0, 1/3, 2/3.
            for (int a = 0; a <= k; ++a) {
                const double t = double(a) / (k + 1);
                newParts[p].push_back(ModelPoint(part[i].X + (part[e].X - part[i].X) * t,
                                                 part[i].Y + (part[e].Y - part[i].Y) * t));
                newMs[p].push_back(ms[p][i] + (ms[p][e] - ms[p][i]) * t);
                newZs[p].push_back(zs[p][i] + (zs[p][e] - zs[p][i]) * t);
            }
        }
        // In an open part no segment starts at the last point, so it is added here; in a ring the
        // last segment has already written it.
        if (!ring) {
            newParts[p].push_back(part.back());
            newMs[p].push_back(ms[p].back());
            newZs[p].push_back(zs[p].back());
        }
    }
    SetPartsWithValues(newParts, HasZ() ? newZs : TDoubleDynMatrix(),
                       HasM() ? newMs : TDoubleDynMatrix());
    return true;
}
