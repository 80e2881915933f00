/*
 * Merges contours into a net of nodes and ribs and reads rings back from it. SetExtent comes
 * first, since the tolerance steers snapping and splitting. AddContour makes nodes and only queues
 * segments; InsertPendingSegments then cuts them at nodes and crossings and counts the passes over
 * a rib in its Counters, one per layer. BuildNodeRibLists has to follow, because Simplify and
 * GetContours walk the Ribs lists, which insertion does not maintain. The net owns nodes and ribs,
 * while the indexes, the queue and the Ribs lists hold raw pointers.
 */
#include "library/geometry/spatial/GeometricNet.h"

#include "library/core/geometry/DoubleRects.h"
#include "library/core/geometry/PolygonGeometry.h"
#include "library/core/geometry/SegmentGeometry.h"
#include "library/geometry/numeric/FloatChecks.h"

#include "platform/base/MathErrors.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr double ZeroTolerance = 1e-12;

double Dot(const TModelPoint &a, const TModelPoint &b)
{
    return a.X * b.X + a.Y * b.Y;
}

double Cross(const TModelPoint &a, const TModelPoint &b)
{
    return a.X * b.Y - a.Y * b.X;
}

double SquaredDistance(const TModelPoint &a, const TModelPoint &b)
{
    const double dx = b.X - a.X, dy = b.Y - a.Y;
    return dx * dx + dy * dy;
}

// A grid step of a coordinate, when it fits a signed 64-bit integer.
bool GridStep(double value, double step, double &k)
{
    k = std::nearbyint(value / step);
    return k > -9.2e18 && k < 9.2e18;
}

TGeomNetNode *OtherEnd(const TGeomNetRib *rib, const TGeomNetNode *node)
{
    return rib->First == node ? rib->Second : rib->First;
}

bool Joins(const TGeomNetRib *rib, const TGeomNetNode *a, const TGeomNetNode *b)
{
    return (rib->First == a && rib->Second == b) || (rib->First == b && rib->Second == a);
}

void RemoveFrom(std::vector<TGeomNetRib *> &list, const TGeomNetRib *rib)
{
    const auto it = std::find(list.begin(), list.end(), rib);
    if (it != list.end())
        list.erase(it);
}

// The crossing of the lines A–B and C–D; the mean of the four points for parallel lines.
TModelPoint LineCrossing(const TModelPoint &a, const TModelPoint &b, const TModelPoint &c,
                         const TModelPoint &d)
{
    const TModelPoint ab{b.X - a.X, b.Y - a.Y}, cd{d.X - c.X, d.Y - c.Y};
    try {
        const double t = CheckedDivide(Cross({c.X - a.X, c.Y - a.Y}, cd), Cross(ab, cd));
        return {CheckedResult(a.X + ab.X * t), CheckedResult(a.Y + ab.Y * t)};
    } catch (const EMathError &) {
        return {(a.X + b.X + c.X + d.X) / 4, (a.Y + b.Y + c.Y + d.Y) / 4};
    }
}

// A value (height or measure) at the crossing x of the rib a–b and the segment c–d.
double CrossingValue(const TModelPoint &x, const TModelPoint &a, double va, const TModelPoint &b,
                     double vb, const TModelPoint &c, double vc, const TModelPoint &d, double vd)
{
    if (va == vb && va == vc && va == vd)
        return va;
    // Interpolates along the rib and along the segment by X and averages the two. With the rib (0,
    // 0)–(10, 10) valued 0 and 10 and the segment (0, 10)–(10, 0) valued 20 and 40, the crossing
    // (5, 5) gives (5 + 30) / 2 = 17.5. If a division fails, as for a vertical line, Y is tried,
    // then the plain mean.
    try {
        return (va + (vb - va) * CheckedDivide(x.X - a.X, b.X - a.X) + vc
                + (vd - vc) * CheckedDivide(x.X - c.X, d.X - c.X))
               / 2;
    } catch (const EMathError &) {
    }
    try {
        return (va + (vb - va) * CheckedDivide(x.Y - a.Y, b.Y - a.Y) + vc
                + (vd - vc) * CheckedDivide(x.Y - c.Y, d.Y - c.Y))
               / 2;
    } catch (const EMathError &) {
    }
    return (va + vb + vc + vd) / 4;
}

// How steeply a rib leaves upwards: sign(dy)·dy²/|d|².
double Upwardness(const TModelPoint &d)
{
    const double length = d.X * d.X + d.Y * d.Y;
    if (length == 0)
        return 0;
    // Straight up gives 1, (1, 1) gives 0.5, level 0 and straight down -1; the squares keep the
    // order of the slopes without a root.
    return (d.Y > 0 ? 1 : d.Y < 0 ? -1 : 0) * d.Y * d.Y / length;
}

// The turn from direction p into direction d: the sharpest right turn is the smallest.
double Turn(const TModelPoint &p, const TModelPoint &d)
{
    const double dot = Dot(p, d);
    const double lengths = Dot(p, p) * Dot(d, d);
    // g is the squared cosine, which orders turns without roots or angles: straight on gives 0, a
    // right angle to the left 1, straight back 2, a right angle to the right -1, and sharper right
    // turns approach -2.
    const double g = lengths == 0 ? 0 : dot * dot / lengths;
    if (Cross(p, d) >= 0)
        return dot >= 0 ? 1 - g : 1 + g;
    return dot >= 0 ? g - 1 : -1 - g;
}

} // namespace

TGeometricNet::TGeometricNet(int layers) : layerCount(std::max(layers, 1))
{
}

void TGeometricNet::SetExtent(const TModelRect &rect)
{
    // A billionth of the longer side: an extent of 1000 by 400 gives 1e-6. Set it before the first
    // contour, because AddNode snaps points with the value it finds.
    tolerance = 1e-9 * std::max(std::fabs(rect.Top - rect.Bottom), std::fabs(rect.Right - rect.Left));
}

TModelPoint TGeometricNet::SnapPoint(const TModelPoint &point) const
{
    if (std::fabs(tolerance) <= ZeroTolerance)
        return point;
    double kx = 0, ky = 0;
    if (!GridStep(point.X, tolerance / 10, kx) || !GridStep(point.Y, tolerance / 10, ky))
        return point;
    return {tolerance * kx * 0.1, tolerance * ky * 0.1};
}

TModelRect TGeometricNet::SegmentRect(const TModelPoint &a, const TModelPoint &b,
                                      double grow) const
{
    return InflateDoubleRect(RectFromPoints(a, b), grow);
}

TGeomNetNode *TGeometricNet::FindNode(const TModelPoint &point)
{
    std::vector<void *> found;
    nodeIndex.FindInRect(RectAroundPoint(point, 100 * tolerance), found, rtmTouch);
    if (found.empty())
        return nullptr;
    if (found.size() == 1)
        return static_cast<TGeomNetNode *>(found.front());
    TGeomNetNode *best = nullptr;
    double bestDistance = 2 * tolerance;
    for (void *object : found) {
        auto *node = static_cast<TGeomNetNode *>(object);
        const double distance = SquaredDistance(node->Point, point);
        if (distance < bestDistance) {
            best = node;
            bestDistance = distance;
        }
    }
    return best;
}

bool TGeometricNet::SplitsRib(const TModelPoint &p, const TModelPoint &a,
                              const TModelPoint &b) const
{
    const double squaredTolerance = tolerance * tolerance;
    const double length2 = SquaredDistance(a, b);
    if (!(length2 > squaredTolerance))
        return false;
    // For p near the line, the product is positive only between the ends: on the rib (0, 0)–(10,
    // 0), p = (4, 0) gives 4 * 6 = 24, but (12, 0) gives 12 * -2 = -24.
    if (!(Dot({p.X - a.X, p.Y - a.Y}, {b.X - p.X, b.Y - p.Y}) > 0))
        return false;
    if (!(SquaredDistance(p, a) > squaredTolerance && SquaredDistance(p, b) > squaredTolerance))
        return false;
    const double lineDistance =
        std::fabs(Cross({b.X - a.X, b.Y - a.Y}, {p.X - a.X, p.Y - a.Y})) / std::sqrt(length2);
    return lineDistance < tolerance;
}

TGeomNetRib *TGeometricNet::NewRib(TGeomNetNode *first, TGeomNetNode *second)
{
    auto rib = std::make_unique<TGeomNetRib>();
    rib->First = first;
    rib->Second = second;
    rib->Counters.assign(std::size_t(layerCount), 0);
    rib->Rect = RectFromPoints(first->Point, second->Point);
    TGeomNetRib *result = rib.get();
    ribs.push_back(std::move(rib));
    ribIndex.Add(result, 0);
    return result;
}

// Destroys the rib and nothing else: take it out of ribIndex, and out of the Ribs lists still in
// use, beforehand, or they keep a dangling pointer.
void TGeometricNet::DeleteRib(TGeomNetRib *rib)
{
    const auto it = std::find_if(ribs.begin(), ribs.end(),
                                 [rib](const auto &owned) { return owned.get() == rib; });
    if (it != ribs.end())
        ribs.erase(it);
}

TGeomNetNode *TGeometricNet::AddNode(const TModelPoint &point, double z, double m)
{
    const TModelPoint snapped = SnapPoint(point);
    // An existing node is shared and keeps its own Z and M; the values passed in are dropped.
    if (TGeomNetNode *found = FindNode(snapped)) {
        if (ForbidNodeDuplicates)
            throw EForbidNodeDuplicates(QStringLiteral("Дублирующиеся узлы запрещены"));
        return found;
    }
    auto owned = std::make_unique<TGeomNetNode>();
    owned->Point = snapped;
    owned->Z = z;
    owned->M = m;
    TGeomNetNode *node = owned.get();
    nodes.push_back(std::move(owned));
    nodeIndex.Add(node, 0);

    std::vector<void *> near;
    ribIndex.FindInRect(RectAroundPoint(snapped, tolerance), near, rtmTouch);
    for (void *object : near) {
        auto *rib = static_cast<TGeomNetRib *>(object);
        if (!SplitsRib(snapped, rib->First->Point, rib->Second->Point))
            continue;
        // The new node cuts each rib it lies on: the old rib keeps its first part and a new one
        // takes the rest with the same Counters, so a rib counted 2 becomes two ribs counted 2.
        // The rib leaves the index while its end and Rect change.
        changed = true;
        TGeomNetRib *rest = NewRib(node, rib->Second);
        rest->Counters = rib->Counters;
        ribIndex.Remove(rib);
        rib->Second = node;
        rib->Rect = RectFromPoints(rib->First->Point, node->Point);
        ribIndex.Add(rib, 0);
    }
    return node;
}

TGeomNetRib *TGeometricNet::AddRib(TGeomNetNode *node1, TGeomNetNode *node2)
{
    if (node1 == node2)
        return nullptr;
    std::vector<void *> near;
    ribIndex.FindInRect(SegmentRect(node1->Point, node2->Point, tolerance), near, rtmTouch);
    for (void *object : near) {
        auto *rib = static_cast<TGeomNetRib *>(object);
        if (Joins(rib, node1, node2)) {
            changed = true;
            return rib;
        }
    }
    return NewRib(node1, node2);
}

void TGeometricNet::AddSegment(TGeomNetNode *node1, TGeomNetNode *node2, int layer)
{
    // Segments whose ends snapped to one node vanish here. The layer is not checked, yet later
    // indexes Counters, so it must be from 0 to layerCount - 1.
    if (node1 != node2)
        pending.push_back({node1, node2, layer});
}

void TGeometricNet::AddContour(std::span<const TModelPoint> points, bool closed, int layer,
                               const double *zs, const double *ms)
{
    if (points.size() < (closed ? 3u : 2u))
        return;
    std::vector<TGeomNetNode *> chain;
    for (std::size_t i = 0; i < points.size(); ++i)
        chain.push_back(AddNode(points[i], zs ? zs[i] : 0, ms ? ms[i] : 0));
    for (std::size_t i = 1; i < chain.size(); ++i)
        AddSegment(chain[i - 1], chain[i], layer);
    if (closed)
        AddSegment(chain.back(), chain.front(), layer);
}

void TGeometricNet::AddContours(const TModelPointDynMatrix &parts, const TDoubleDynMatrix *zParts,
                                bool closed, int layer, const TDoubleDynMatrix *mParts)
{
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const auto values = [&](const TDoubleDynMatrix *matrix) -> const double * {
            // A missing or too short row gives null, so AddContour uses 0 for the whole part
            // instead of reading past the row's end.
            if (!matrix || i >= matrix->size() || (*matrix)[i].size() < parts[i].size())
                return nullptr;
            return (*matrix)[i].data();
        };
        AddContour(parts[i], closed, layer, values(zParts), values(mParts));
    }
}

// --- Inserting segments ---

TGeomNetNode *TGeometricNet::ResolveCrossing(TGeomNetRib *rib, const PendingSegment &segment)
{
    if (ForbidSegmentCross)
        throw EForbidSegmentCross(QStringLiteral("Пересечение отрезков запрещено"));
    // The rib leaves the index first; otherwise AddNode could split it as well, and AddRib could
    // hand back the very rib that is deleted below.
    ribIndex.Remove(rib);
    changed = true;
    const TGeomNetNode &a = *rib->First, &b = *rib->Second;
    const TGeomNetNode &c = *segment.First, &d = *segment.Second;
    const TModelPoint x = LineCrossing(a.Point, b.Point, c.Point, d.Point);
    const double z = CrossingValue(x, a.Point, a.Z, b.Point, b.Z, c.Point, c.Z, d.Point, d.Z);
    const double m = CrossingValue(x, a.Point, a.M, b.Point, b.M, c.Point, c.M, d.Point, d.M);
    TGeomNetNode *crossing = AddNode(x, z, m);
    // Counts are added, not copied, because AddRib may return a rib already in use. If the
    // crossing snaps to an end of the rib, one piece is null and the other replaces the whole rib.
    for (TGeomNetRib *piece : {AddRib(rib->First, crossing), AddRib(crossing, rib->Second)}) {
        if (!piece)
            continue;
        for (int layer = 0; layer < layerCount; ++layer)
            piece->Counters[std::size_t(layer)] += rib->Counters[std::size_t(layer)];
    }
    DeleteRib(rib);
    return crossing;
}

void TGeometricNet::InsertSegment(const PendingSegment &segment)
{
    if (segment.First == segment.Second)
        return;
    const TModelPoint a = segment.First->Point, b = segment.Second->Point;
    const TModelRect rect = SegmentRect(a, b, tolerance);

    std::vector<void *> candidates;
    nodeIndex.FindInRect(rect, candidates, rtmTouch);
    std::vector<TGeomNetNode *> onSegment;
    for (void *object : candidates) {
        auto *node = static_cast<TGeomNetNode *>(object);
        if (PointSegmentDistance(node->Point, a, b, true) <= tolerance)
            onSegment.push_back(node);
    }
    // Both ends must be in the list even if the search missed them, since a size of 2 below means
    // nothing but the ends.
    for (TGeomNetNode *end : {segment.First, segment.Second})
        if (std::find(onSegment.begin(), onSegment.end(), end) == onSegment.end())
            onSegment.push_back(end);

    // Crossings are sought only for a segment without inner nodes; otherwise its pieces are queued
    // and each is examined here in turn.
    if (onSegment.size() == 2) {
        std::vector<void *> near;
        ribIndex.FindInRect(rect, near, rtmTouch);
        for (void *object : near) {
            auto *rib = static_cast<TGeomNetRib *>(object);
            if (Joins(rib, segment.First, segment.Second)) {
                ++rib->Counters[std::size_t(segment.Layer)];
                return;
            }
        }
        for (void *object : near) {
            auto *rib = static_cast<TGeomNetRib *>(object);
            if (!SegmentsCrossProperly(rib->First->Point, rib->Second->Point, a, b))
                continue;
            TGeomNetNode *crossing = ResolveCrossing(rib, segment);
            if (std::find(onSegment.begin(), onSegment.end(), crossing) == onSegment.end())
                onSegment.push_back(crossing);
        }
    }

    // Sorting along the longer axis makes neighbours in the list neighbours on the segment: from
    // (0, 0) to (2, 10) the nodes go by Y. The segment's direction may be lost, but counting
    // ignores it.
    const bool tall = rect.Top - rect.Bottom > rect.Right - rect.Left;
    std::stable_sort(onSegment.begin(), onSegment.end(), [tall](auto *p, auto *q) {
        return tall ? p->Point.Y < q->Point.Y : p->Point.X < q->Point.X;
    });
    if (onSegment.size() == 2) {
        if (TGeomNetRib *rib = AddRib(onSegment[0], onSegment[1]))
            ++rib->Counters[std::size_t(segment.Layer)];
        return;
    }
    for (std::size_t i = 1; i < onSegment.size(); ++i)
        AddSegment(onSegment[i - 1], onSegment[i], segment.Layer);
}

void TGeometricNet::InsertPendingSegments()
{
    while (!pending.empty()) {
        // Copied before the pop, because InsertSegment may queue further pieces and so overwrite
        // or move the vector's storage.
        const PendingSegment segment = pending.back();
        pending.pop_back();
        InsertSegment(segment);
    }
}

// --- Reading back ---

void TGeometricNet::BuildNodeRibLists()
{
    // Clearing first lets the lists be rebuilt, as GetContours uses them up.
    for (const auto &node : nodes)
        node->Ribs.clear();
    for (const auto &rib : ribs) {
        rib->First->Ribs.push_back(rib.get());
        rib->Second->Ribs.push_back(rib.get());
    }
}

// Removes nodes where just two ribs meet in a straight line: q takes over both outer ends and s
// goes. Run it once the queue is empty, as pending segments point to nodes.
void TGeometricNet::Simplify()
{
    if (layerCount > 2)
        return;
    for (std::size_t i = nodes.size(); i-- > 0;) {
        TGeomNetNode *node = nodes[i].get();
        if (node->Ribs.size() != 2)
            continue;
        TGeomNetRib *q = node->Ribs[0];
        TGeomNetRib *s = node->Ribs[1];
        TGeomNetNode *r = OtherEnd(q, node);
        TGeomNetNode *p = OtherEnd(s, node);
        // With two layers, unequal counters mark a change along the line that one joined rib could
        // not hold.
        if (layerCount == 2 && q->Counters != s->Counters)
            continue;
        if (!SplitsRib(node->Point, r->Point, p->Point))
            continue;
        nodeIndex.Remove(node);
        q->First = r;
        q->Second = p;
        // p listed s, which is about to be destroyed; r already lists q.
        std::replace(p->Ribs.begin(), p->Ribs.end(), s, q);
        ribIndex.Remove(s);
        DeleteRib(s);
        nodes.erase(nodes.begin() + std::ptrdiff_t(i));
    }
}

int TGeometricNet::RingCount(const TGeomNetRib *rib, int layer) const
{
    if (layer >= layerCount)
        return 0;
    if (layer >= 0)
        return rib->Counters[std::size_t(layer)];
    // Absolute values, as GetContours may have made counters negative: 1 and -3 give 4.
    int count = 0;
    for (const int counter : rib->Counters)
        count += std::abs(counter);
    return count;
}

void TGeometricNet::GetContours(TModelPointDynMatrix &parts, TDoubleDynMatrix *zParts, bool,
                                int layer, TDoubleDynMatrix *mParts)
{
    parts.clear();
    if (zParts)
        zParts->clear();
    if (mParts)
        mParts->clear();
    // Ribs passed an even number of times cancel out: a side shared by two adjoining squares of
    // one layer has count 2, so the squares come out as one ring.
    for (const auto &rib : ribs)
        if (RingCount(rib.get(), layer) % 2 == 0) {
            RemoveFrom(rib->First->Ribs, rib.get());
            RemoveFrom(rib->Second->Ribs, rib.get());
        }
    // From left to right, because a ring around another has a node further left and so tends to be
    // in parts already when the inner one is tested as a hole.
    std::stable_sort(nodes.begin(), nodes.end(), [](const auto &a, const auto &b) {
        return a->Point.X < b->Point.X || (a->Point.X == b->Point.X && a->Point.Y < b->Point.Y);
    });

    const auto direction = [](const TGeomNetNode *from, const TGeomNetNode *to) {
        return TModelPoint{to->Point.X - from->Point.X, to->Point.Y - from->Point.Y};
    };
    for (const auto &owned : nodes) {
        TGeomNetNode *start = owned.get();
        if (start->Ribs.empty())
            continue;
        TGeomNetRib *rib = start->Ribs[0];
        // Leaving a ring's leftmost node by the steepest rib upwards and then turning right as
        // sharply as possible keeps the enclosed area on the right.
        for (TGeomNetRib *candidate : start->Ribs)
            if (Upwardness(direction(start, OtherEnd(candidate, start)))
                > Upwardness(direction(start, OtherEnd(rib, start))))
                rib = candidate;
        const bool hole = PointInPolygon(MidPoint(rib->First->Point, rib->Second->Point), parts);

        std::vector<TGeomNetNode *> ring{start};
        std::vector<std::pair<TGeomNetRib *, TGeomNetNode *>> walked; // rib, node left from
        TGeomNetNode *from = start;
        while (true) {
            // Taking the rib out at both ends keeps it from being walked twice. The walk ends back
            // at the start, or at a node with no ribs left, and that open chain is stored all the
            // same.
            RemoveFrom(rib->First->Ribs, rib);
            RemoveFrom(rib->Second->Ribs, rib);
            walked.emplace_back(rib, from);
            TGeomNetNode *current = OtherEnd(rib, from);
            if (current == start)
                break;
            ring.push_back(current);
            if (current->Ribs.empty())
                break;
            const TModelPoint p = direction(from, current);
            TGeomNetRib *next = current->Ribs[0];
            double best = Turn(p, direction(current, OtherEnd(next, current)));
            for (TGeomNetRib *candidate : current->Ribs) {
                const double turn = Turn(p, direction(current, OtherEnd(candidate, current)));
                if (turn < best) {
                    best = turn;
                    next = candidate;
                }
            }
            rib = next;
            from = current;
        }
        // Marks ribs whose First to Second runs the way the stored ring does; holes are reversed
        // below, hence the comparison with hole. 1 becomes -3, so an odd count stays odd for
        // RingCount, and a second marking restores 1.
        if (layer >= 0 && layer < layerCount)
            for (const auto &[walkedRib, leftFrom] : walked)
                if ((walkedRib->First == leftFrom) != hole) {
                    int &counter = walkedRib->Counters[std::size_t(layer)];
                    counter = -counter - 2;
                }
        if (hole)
            std::reverse(ring.begin(), ring.end());
        TModelPointDynArray points;
        TDoubleDynArray heights, measures;
        for (const TGeomNetNode *node : ring) {
            points.push_back(node->Point);
            heights.push_back(node->Z);
            measures.push_back(node->M);
        }
        parts.push_back(std::move(points));
        if (zParts)
            zParts->push_back(std::move(heights));
        if (mParts)
            mParts->push_back(std::move(measures));
    }
}
