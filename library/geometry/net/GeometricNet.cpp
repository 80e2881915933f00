/*
 * Builds a network of nodes and ribs from segments and reads rings back out of it. AddContour
 * makes or reuses nodes and queues segments; InsertPendingSegments cuts these at nodes and
 * crossings and counts the pieces on ribs, per layer. BuildNodeRibLists must follow, because
 * Simplify and GetContours reach ribs through the nodes' lists. The vectors own nodes and ribs
 * while the spatial indexes hold bare pointers, so an object leaves its index before it is freed.
 * SetExtent belongs at the start, as its tolerance drives snapping and the closeness tests.
 */
#include "library/geometry/net/GeometricNet.h"

#include "library/core/geometry/DoubleRects.h"
#include "library/core/geometry/PolygonGeometry.h"
#include "library/core/geometry/SegmentGeometry.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace {

double Dot(const TModelPoint &a, const TModelPoint &b)
{
    return a.X * b.X + a.Y * b.Y;
}

double Cross(const TModelPoint &a, const TModelPoint &b)
{
    return a.X * b.Y - a.Y * b.X;
}

double SquaredLength(const TModelPoint &v)
{
    return Dot(v, v);
}

TModelRect SquareAround(const TModelPoint &p, double halfSize)
{
    return DoubleRect(p.X - halfSize, p.Y - halfSize, p.X + halfSize, p.Y + halfSize);
}

// The node must be an end of the rib; for a foreign node the result is simply FirstNode.
TGeomNetNode *OtherEnd(const TGeomNetRib *rib, const TGeomNetNode *node)
{
    return rib->FirstNode == node ? rib->SecondNode : rib->FirstNode;
}

// Direction does not matter, so a segment drawn backwards is counted on the same rib.
bool Joins(const TGeomNetRib *rib, const TGeomNetNode *a, const TGeomNetNode *b)
{
    return (rib->FirstNode == a && rib->SecondNode == b)
           || (rib->FirstNode == b && rib->SecondNode == a);
}

// Takes the rib out of a node's list without destroying it; a rib that is not in the list changes
// nothing.
void Forget(std::vector<TGeomNetRib *> &list, const TGeomNetRib *rib)
{
    list.erase(std::remove(list.begin(), list.end(), rib), list.end());
}

// The crossing point of the lines a-b and c-d; the mean of the four ends for parallel lines.
TModelPoint LinesCrossing(const TModelPoint &a, const TModelPoint &b, const TModelPoint &c,
                          const TModelPoint &d)
{
    // The formula needs SubtractPoints(a, b) to be the vector from a to b. For (0,0)-(4,4) and
    // (0,4)-(4,0) the denominator is -32 and the numerator -16, so t is 0.5 and the crossing
    // (2,2).
    const TModelPoint ab = SubtractPoints(a, b);
    const TModelPoint cd = SubtractPoints(c, d);
    const double denominator = Cross(ab, cd);
    if (denominator != 0) {
        const double t = Cross(SubtractPoints(a, c), cd) / denominator;
        const TModelPoint p{a.X + ab.X * t, a.Y + ab.Y * t};
        // Nearly parallel lines can overflow the division; such a result falls through to the
        // mean.
        if (std::isfinite(p.X) && std::isfinite(p.Y))
            return p;
    }
    return {(a.X + b.X + c.X + d.X) / 4, (a.Y + b.Y + c.Y + d.Y) / 4};
}

// The value at x along a-b interpolated by one coordinate; false when a and b share it.
bool Interpolate(double aCoord, double bCoord, double aValue, double bValue, double at,
                 double &value)
{
    const double span = bCoord - aCoord;
    if (span == 0)
        return false;
    // With coordinates 0 and 10, values 5 and 15 and a position of 4, the value is 9. A result
    // that is not finite counts as a failure too.
    value = aValue + (bValue - aValue) * (at - aCoord) / span;
    return std::isfinite(value);
}

// A height or measure at the crossing x of a-b (values va, vb) and c-d (vc, vd).
double CrossingValue(const TModelPoint &a, const TModelPoint &b, const TModelPoint &c,
                     const TModelPoint &d, double va, double vb, double vc, double vd,
                     const TModelPoint &x)
{
    // Four equal values are returned as they are, free of rounding.
    if (va == vb && va == vc && va == vd)
        return va;
    double v1, v2;
    // Both lines must be interpolated by the same coordinate: first X, then Y. A vertical line
    // crossing a horizontal one fails both ways, so it gets the mean of the four end values.
    if (Interpolate(a.X, b.X, va, vb, x.X, v1) && Interpolate(c.X, d.X, vc, vd, x.X, v2))
        return (v1 + v2) / 2;
    if (Interpolate(a.Y, b.Y, va, vb, x.Y, v1) && Interpolate(c.Y, d.Y, vc, vd, x.Y, v2))
        return (v1 + v2) / 2;
    return (va + vb + vc + vd) / 4;
}

// How far to the right the turn from direction p into direction d goes: the smallest value
// is the sharpest right turn.
double TurnValue(const TModelPoint &p, const TModelPoint &d)
{
    // g is the squared cosine of the angle, which ranks turns without roots or trigonometry.
    // Coming along (1,0), the direction (-1,-1) gives -1.5, (0,-1) gives -1, straight on 0, (0,1)
    // gives 1 and straight back 2. Turning back thus ranks last.
    const double lengths = SquaredLength(p) * SquaredLength(d);
    const double dot = Dot(p, d);
    const double g = lengths > 0 ? dot * dot / lengths : 0;
    if (Cross(p, d) >= 0)
        return dot >= 0 ? 1 - g : 1 + g;
    return dot >= 0 ? g - 1 : -1 - g;
}

// How steeply a rib leaves upwards: sign(dy) dy^2 / |d|^2.
double Steepness(const TModelPoint &d)
{
    const double length = SquaredLength(d);
    // Below the true range of -1 to 1, so a rib of zero length loses to any other.
    if (length <= 0)
        return -2;
    // The direction (3,4) gives 16 / 25 = 0.64 and (3,-4) gives -0.64.
    return (d.Y > 0 ? 1 : d.Y < 0 ? -1 : 0) * d.Y * d.Y / length;
}

}  // namespace

// The index stores untyped pointers, so nothing but nodes may be added to it; the rib index below
// has the same rule for ribs.
TModelPoint TNetPointTree::GetObjectPoint(void *Object) const
{
    return static_cast<TGeomNetNode *>(Object)->Point;
}

TModelRect TNetRectTree::GetObjectRect(void *Object) const
{
    return static_cast<TGeomNetRib *>(Object)->Rect;
}

// At least one layer exists, even when zero or a negative number is asked for.
TGeometricNet::TGeometricNet(int LayerCount) : layerCount(std::max(LayerCount, 1)) {}

TGeometricNet::~TGeometricNet() = default;

void TGeometricNet::SetExtent(const TModelRect &Rect)
{
    // An extent of 1000 by 500 gives a tolerance of 0.000001. Nodes already added are not snapped
    // again, so the extent has to be set before them.
    tolerance = 1e-9 * std::max(std::abs(Rect.Top - Rect.Bottom), std::abs(Rect.Right - Rect.Left));
}

// Guards the later indexing of Counters, which has no range check of its own.
void TGeometricNet::CheckLayer(int layer) const
{
    if (layer < 0 || layer >= layerCount)
        throw Exception(QStringLiteral("Недопустимый номер слоя сети: %1").arg(layer));
}

TModelPoint TGeometricNet::SnapPoint(const TModelPoint &Point) const
{
    if (SameDoubleValue(tolerance, 0))
        return Point;
    constexpr double int64Limit = 9223372036854775807.0;
    // The grid step is a tenth of the tolerance. With a tolerance of 0.001, X = 1.23456 becomes
    // 12346 steps and comes back as 1.2346.
    const double kx = std::nearbyint(Point.X / tolerance * 10);
    const double ky = std::nearbyint(Point.Y / tolerance * 10);
    // Written as negated comparisons so that NaN is caught as well; such a point is kept
    // unsnapped.
    if (!(std::abs(kx) < int64Limit) || !(std::abs(ky) < int64Limit))
        return Point;
    return {tolerance * kx * 0.1, tolerance * ky * 0.1};
}

// Null tells AddNode to make a new node. When several candidates qualify, the nearest wins, and of
// equally near ones the first found.
TGeomNetNode *TGeometricNet::FindNode(const TModelPoint &Point)
{
    std::vector<void *> found;
    nodeIndex.FindInRect(SquareAround(Point, 100 * tolerance), found, rrOverlapOrTouch);
    if (found.empty())
        return nullptr;
    if (found.size() == 1)
        return static_cast<TGeomNetNode *>(found.front());
    TGeomNetNode *best = nullptr;
    double bestDistance = 0;
    for (void *object : found) {
        auto *node = static_cast<TGeomNetNode *>(object);
        const double distance = SquaredLength(SubtractPoints(node->Point, Point));
        if (distance < 2 * tolerance && (!best || distance < bestDistance)) {
            best = node;
            bestDistance = distance;
        }
    }
    return best;
}

// p lies strictly between a and b along the line, away from both ends, within the tolerance
// of the line.
bool TGeometricNet::PointSplitsLine(const TModelPoint &p, const TModelPoint &a,
                                    const TModelPoint &b) const
{
    const TModelPoint ab = SubtractPoints(a, b);
    const double squaredTolerance = tolerance * tolerance;
    const double abLength = SquaredLength(ab);
    if (!(abLength > squaredTolerance))
        return false;
    // The vectors a to p and p to b point the same way only if p lies between the ends.
    if (!(Dot(SubtractPoints(a, p), SubtractPoints(p, b)) > 0))
        return false;
    if (!(SquaredLength(SubtractPoints(p, a)) > squaredTolerance)
        || !(SquaredLength(SubtractPoints(p, b)) > squaredTolerance))
        return false;
    // The cross product divided by the length is the distance from the line: for (0,0)-(10,0) and
    // p (4, 0.001) it is 0.01 / 10 = 0.001. The comparison is strict, so a zero tolerance splits
    // nothing.
    return std::abs(Cross(ab, SubtractPoints(a, p))) / std::sqrt(abLength) < tolerance;
}

TGeomNetRib *TGeometricNet::NewRib(TGeomNetNode *first, TGeomNetNode *second,
                                   const std::vector<int> &counters)
{
    auto rib = std::make_unique<TGeomNetRib>();
    rib->FirstNode = first;
    rib->SecondNode = second;
    rib->Counters = counters;
    // The rectangle must be set before the rib enters the index, which reads it through
    // GetObjectRect.
    rib->Rect = RectFromPoints(first->Point, second->Point);
    TGeomNetRib *result = rib.get();
    ribs.push_back(std::move(rib));
    ribIndex.Add(result, 0);
    return result;
}

// Frees the rib, so it must already be out of ribIndex and any pointer to it is dead afterwards.
void TGeometricNet::DeleteRib(TGeomNetRib *rib)
{
    auto it = std::find_if(ribs.begin(), ribs.end(),
                           [rib](const std::unique_ptr<TGeomNetRib> &r) { return r.get() == rib; });
    if (it != ribs.end())
        ribs.erase(it);
}

// The old rib object lives on as the first half and a new one takes the second half with a copy of
// the counters. Pointers to the old rib held by callers therefore stay valid.
void TGeometricNet::SplitRib(TGeomNetRib *rib, TGeomNetNode *node)
{
    changed = true;
    NewRib(node, rib->SecondNode, rib->Counters);
    // The rib leaves the index before its rectangle changes and enters again with the new one;
    // otherwise the index would hold it under a stale place.
    ribIndex.Remove(rib);
    rib->SecondNode = node;
    rib->Rect = RectFromPoints(rib->FirstNode->Point, node->Point);
    ribIndex.Add(rib, 0);
}

TGeomNetNode *TGeometricNet::AddNode(const TModelPoint &Point, double Z, double M)
{
    const TModelPoint snapped = SnapPoint(Point);
    if (TGeomNetNode *existing = FindNode(snapped)) {
        if (ForbidNodeDuplicates)
            throw EForbidNodeDuplicates(QStringLiteral("Дублирующиеся узлы запрещены"));
        // The existing node keeps its own height and measure; the values passed in are dropped.
        return existing;
    }
    auto owned = std::make_unique<TGeomNetNode>();
    owned->Point = snapped;
    owned->Z = Z;
    owned->M = M;
    TGeomNetNode *node = owned.get();
    nodes.push_back(std::move(owned));
    nodeIndex.Add(node, 0);

    // A new node that falls on a rib splits it: a node at (4,0) turns the rib (0,0)-(10,0) into
    // (0,0)-(4,0) and (4,0)-(10,0). The hits are collected beforehand because SplitRib alters the
    // index.
    std::vector<void *> near;
    ribIndex.FindInRect(SquareAround(snapped, tolerance), near, rrOverlapOrTouch);
    for (void *object : near) {
        auto *rib = static_cast<TGeomNetRib *>(object);
        if (PointSplitsLine(snapped, rib->FirstNode->Point, rib->SecondNode->Point))
            SplitRib(rib, node);
    }
    return node;
}

// Returns null for a rib from a node to itself, so callers must test the result. A new rib starts
// with zero counters; counting is left to the caller.
TGeomNetRib *TGeometricNet::AddRib(TGeomNetNode *Node1, TGeomNetNode *Node2)
{
    if (Node1 == Node2)
        return nullptr;
    std::vector<void *> near;
    ribIndex.FindInRect(InflateDoubleRect(RectFromPoints(Node1->Point, Node2->Point), tolerance),
                        near, rrOverlapOrTouch);
    for (void *object : near) {
        auto *rib = static_cast<TGeomNetRib *>(object);
        if (Joins(rib, Node1, Node2)) {
            changed = true;
            return rib;
        }
    }
    return NewRib(Node1, Node2, std::vector<int>(layerCount, 0));
}

// Merely queues the segment; no rib appears before InsertPendingSegments runs. The layer is
// checked here because the insertion uses it unchecked.
void TGeometricNet::AddSegment(TGeomNetNode *Node1, TGeomNetNode *Node2, int Layer)
{
    CheckLayer(Layer);
    if (Node1 == Node2)
        return;
    auto *segment = static_cast<PendingSegment *>(heap.Alloc(sizeof(PendingSegment)));
    *segment = {Node1, Node2, Layer};
    pending.push_back(segment);
}

void TGeometricNet::AddContour(std::span<const TModelPoint> Points, bool Closed, int Layer,
                               std::span<const double> Zs, std::span<const double> Ms)
{
    const std::size_t count = Points.size();
    // Too short a contour is ignored before any node is made.
    if (count < 2 || (Closed && count < 3))
        return;
    std::vector<TGeomNetNode *> chain;
    chain.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        // Missing heights or measures count as 0, so the lists may be shorter than the points.
        const double z = i < Zs.size() ? Zs[i] : 0;
        const double m = i < Ms.size() ? Ms[i] : 0;
        chain.push_back(AddNode(Points[i], z, m));
        if (i > 0)
            AddSegment(chain[i - 1], chain[i], Layer);
    }
    // If the input repeats its first point at the end, both ends are the same node and AddSegment
    // ignores the call.
    if (Closed)
        AddSegment(chain.back(), chain.front(), Layer);
}

void TGeometricNet::AddContours(const TModelPointDynMatrix &Parts, const TDoubleDynMatrix *ZParts,
                                bool Closed, int Layer, const TDoubleDynMatrix *MParts)
{
    for (std::size_t i = 0; i < Parts.size(); ++i) {
        std::span<const double> zs, ms;
        if (ZParts && i < ZParts->size())
            zs = (*ZParts)[i];
        if (MParts && i < MParts->size())
            ms = (*MParts)[i];
        AddContour(Parts[i], Closed, Layer, zs, ms);
    }
}

void TGeometricNet::InsertPendingSegments()
{
    // The queue works as a stack: pieces that InsertSegment pushes back are handled next, until
    // nothing is left to cut.
    while (!pending.empty()) {
        const PendingSegment segment = *pending.back();
        pending.pop_back();
        InsertSegment(segment);
    }
}

void TGeometricNet::InsertSegment(const PendingSegment &segment)
{
    if (segment.First == segment.Second)
        return;
    const TModelPoint a = segment.First->Point;
    const TModelPoint b = segment.Second->Point;
    const TModelRect rect = InflateDoubleRect(RectFromPoints(a, b), tolerance);

    std::vector<void *> near;
    nodeIndex.FindInRect(rect, near, rrOverlapOrTouch);
    std::vector<TGeomNetNode *> onSegment;
    for (void *object : near) {
        auto *node = static_cast<TGeomNetNode *>(object);
        if (PointSegmentDistance(node->Point, a, b, true) <= tolerance)
            onSegment.push_back(node);
    }
    // Both ends belong to the list even if the search missed them, so it has at least two entries.
    for (TGeomNetNode *end : {segment.First, segment.Second})
        if (std::find(onSegment.begin(), onSegment.end(), end) == onSegment.end())
            onSegment.push_back(end);

    // Crossings are sought only when no other node lies on the segment. Otherwise it is first cut
    // at those nodes, and each piece is tested for crossings when its turn comes.
    if (onSegment.size() == 2) {
        std::vector<void *> ribsNear;
        ribIndex.FindInRect(rect, ribsNear, rrOverlapOrTouch);
        if (CountOnExistingRib(segment, ribsNear))
            return;
        // The collected pointers stay usable in this loop: ResolveCrossing frees only the rib it
        // is given, and a split keeps the rib object alive.
        for (void *object : ribsNear) {
            auto *rib = static_cast<TGeomNetRib *>(object);
            if (SegmentsCrossProperly(rib->FirstNode->Point, rib->SecondNode->Point, a, b))
                ResolveCrossing(rib, segment, onSegment);
        }
    }
    OrderAlong(onSegment, rect);
    if (onSegment.size() == 2) {
        if (TGeomNetRib *rib = AddRib(onSegment[0], onSegment[1]))
            ++rib->Counters[segment.Layer];
        return;
    }
    // Three nodes in order give two pieces, which go through the whole test again. A node listed
    // twice gives a piece with equal ends, which is dropped at the top.
    for (std::size_t i = 1; i < onSegment.size(); ++i) {
        auto *piece = static_cast<PendingSegment *>(heap.Alloc(sizeof(PendingSegment)));
        *piece = {onSegment[i - 1], onSegment[i], segment.Layer};
        pending.push_back(piece);
    }
}

bool TGeometricNet::CountOnExistingRib(const PendingSegment &segment,
                                       const std::vector<void *> &ribsNear)
{
    for (void *object : ribsNear) {
        auto *rib = static_cast<TGeomNetRib *>(object);
        if (Joins(rib, segment.First, segment.Second)) {
            ++rib->Counters[segment.Layer];
            return true;
        }
    }
    return false;
}

void TGeometricNet::ResolveCrossing(TGeomNetRib *rib, const PendingSegment &segment,
                                    std::vector<TGeomNetNode *> &onSegment)
{
    if (ForbidSegmentCross)
        throw EForbidSegmentCross(QStringLiteral("Пересечение отрезков запрещено"));
    // Out of the index first, so that AddNode does not split this rib itself and AddRib cannot
    // return it as an existing one.
    ribIndex.Remove(rib);
    changed = true;
    const TGeomNetNode *a = rib->FirstNode, *b = rib->SecondNode;
    const TGeomNetNode *c = segment.First, *d = segment.Second;
    const TModelPoint x = LinesCrossing(a->Point, b->Point, c->Point, d->Point);
    const double z = CrossingValue(a->Point, b->Point, c->Point, d->Point, a->Z, b->Z, c->Z, d->Z, x);
    const double m = CrossingValue(a->Point, b->Point, c->Point, d->Point, a->M, b->M, c->M, d->M, x);
    TGeomNetNode *crossing = AddNode(x, z, m);
    // A piece is null when the crossing coincides with that end of the rib. Counters are added
    // rather than assigned, since AddRib may return a rib that already has counts: {1, 2} on top
    // of {1, 0} gives {2, 2}.
    for (TGeomNetRib *piece : {AddRib(rib->FirstNode, crossing), AddRib(crossing, rib->SecondNode)})
        if (piece)
            for (int layer = 0; layer < layerCount; ++layer)
                piece->Counters[layer] += rib->Counters[layer];
    onSegment.push_back(crossing);
    // Last, because the ends and counters of the rib are read up to here.
    DeleteRib(rib);
}

// Along the segment: by y when its box is taller than wide, else by x. A gnome sort keeps
// nodes of equal coordinates in the order they were found.
void TGeometricNet::OrderAlong(std::vector<TGeomNetNode *> &onSegment, const TModelRect &rect) const
{
    // The longer side of the box separates the nodes best. The order may run against the segment's
    // own direction, which does no harm because ribs are matched both ways.
    const bool byY = rect.Top - rect.Bottom > rect.Right - rect.Left;
    auto key = [byY](const TGeomNetNode *node) { return byY ? node->Point.Y : node->Point.X; };
    std::size_t i = 0;
    while (i < onSegment.size()) {
        // Keys 3, 1, 2 become 1, 3, 2 and then 1, 2, 3. The test for i == 0 keeps the step back
        // from leaving the list.
        if (i == 0 || key(onSegment[i - 1]) <= key(onSegment[i])) {
            ++i;
        } else {
            std::swap(onSegment[i - 1], onSegment[i]);
            --i;
        }
    }
}

// Insertion does not maintain these lists, so they have to be rebuilt after it. GetContours uses
// them up, so another extraction needs a rebuild as well.
void TGeometricNet::BuildNodeRibLists()
{
    for (const auto &node : nodes)
        node->Ribs.clear();
    for (const auto &rib : ribs) {
        rib->FirstNode->Ribs.push_back(rib.get());
        rib->SecondNode->Ribs.push_back(rib.get());
    }
}

void TGeometricNet::Simplify()
{
    if (layerCount > 2)
        return;
    // Backwards, so that erasing node i does not shift the nodes still to be visited.
    for (int i = static_cast<int>(nodes.size()) - 1; i >= 0; --i) {
        TGeomNetNode *node = nodes[i].get();
        // Only a node where exactly two ribs meet can vanish; a dead end or a junction stays.
        if (node->Ribs.size() != 2)
            continue;
        TGeomNetRib *q = node->Ribs[0];
        TGeomNetRib *s = node->Ribs[1];
        TGeomNetNode *r = OtherEnd(q, node);
        TGeomNetNode *p = OtherEnd(s, node);
        // With two layers the ribs must agree in their counters, since the merged rib can hold
        // only one set.
        if (layerCount == 2 && q->Counters != s->Counters)
            continue;
        if (!PointSplitsLine(node->Point, r->Point, p->Point))
            continue;
        nodeIndex.Remove(node);
        // q takes over the whole stretch: ribs (0,0)-(4,0) and (4,0)-(10,0) become one rib
        // (0,0)-(10,0). The list of r already has q, so only p needs its entry changed from s to
        // q.
        q->FirstNode = r;
        q->SecondNode = p;
        std::replace(p->Ribs.begin(), p->Ribs.end(), s, q);
        ribIndex.Remove(s);
        DeleteRib(s);
        nodes.erase(nodes.begin() + i);
    }
}

void TGeometricNet::GetContours(TModelPointDynMatrix &Parts, TDoubleDynMatrix *ZParts,
                                bool Closed, int Layer, TDoubleDynMatrix *MParts)
{
    std::unordered_map<const TGeomNetRib *, int> counts;
    for (const auto &rib : ribs) {
        int c = 0;
        if (Layer >= 0) {
            // A layer number beyond the last one counts as 0 everywhere and so yields no rings.
            c = Layer < layerCount ? rib->Counters[Layer] : 0;
        } else {
            for (int counter : rib->Counters)
                c += std::abs(counter);
        }
        counts[rib.get()] = c;
        // Covered an even number of times, a rib is no boundary. Two squares of one layer that
        // share an edge count 2 on it, so the edge drops out and one common ring remains.
        if (c % 2 == 0) {
            Forget(rib->FirstNode->Ribs, rib.get());
            Forget(rib->SecondNode->Ribs, rib.get());
        }
    }
    std::vector<TGeomNetNode *> sorted;
    for (const auto &node : nodes)
        sorted.push_back(node.get());
    // Left to right, then bottom to top. WalkRing relies on this to start at the lowest of the
    // leftmost nodes, and an outer ring is found before the holes inside it.
    std::stable_sort(sorted.begin(), sorted.end(), [](const TGeomNetNode *a, const TGeomNetNode *b) {
        return a->Point.X < b->Point.X || (a->Point.X == b->Point.X && a->Point.Y < b->Point.Y);
    });

    Parts.clear();
    if (ZParts)
        ZParts->clear();
    if (MParts)
        MParts->clear();
    for (TGeomNetNode *start : sorted) {
        if (start->Ribs.empty())
            continue;
        // Parts must not yet hold the new ring, since WalkRing counts the earlier rings around it.
        const std::vector<TGeomNetNode *> ring = WalkRing(start, Layer, counts, Parts);
        TModelPointDynArray points;
        TDoubleDynArray zs, ms;
        for (const TGeomNetNode *node : ring) {
            points.push_back(node->Point);
            zs.push_back(node->Z);
            ms.push_back(node->M);
        }
        Parts.push_back(std::move(points));
        if (ZParts)
            ZParts->push_back(std::move(zs));
        if (MParts)
            MParts->push_back(std::move(ms));
    }
}

// One ring from its lowest-left node: first up the steepest rib, then always the sharpest
// right turn. A ring that starts inside an odd number of the rings so far is a hole and comes
// out reversed.
std::vector<TGeomNetNode *> TGeometricNet::WalkRing(
    TGeomNetNode *start, int layer, const std::unordered_map<const TGeomNetRib *, int> &counts,
    const TModelPointDynMatrix &ringsSoFar)
{
    // The start needs at least one rib, which GetContours has checked.
    TGeomNetRib *rib = start->Ribs.front();
    double steepest = Steepness(SubtractPoints(start->Point, OtherEnd(rib, start)->Point));
    for (TGeomNetRib *candidate : start->Ribs) {
        const double steepness =
            Steepness(SubtractPoints(start->Point, OtherEnd(candidate, start)->Point));
        if (steepness > steepest) {
            rib = candidate;
            steepest = steepness;
        }
    }
    // The middle of the first rib is tested instead of the start node, because a node can be
    // shared with an earlier ring.
    const TModelPoint middle = MidPoint(rib->FirstNode->Point, rib->SecondNode->Point);
    int containing = 0;
    for (const TModelPointDynArray &ring : ringsSoFar) {
        const int length = static_cast<int>(ring.size());
        if (PointInPolygonFlat(middle, ring, std::span<const int>(&length, 1), 1))
            ++containing;
    }
    // One ring around it makes a hole; two make an island within a hole, which is again an outer
    // ring.
    const bool hole = containing % 2 == 1;

    std::vector<TGeomNetNode *> recorded{start};
    TGeomNetNode *from = start;
    for (;;) {
        // Removed at both ends, so no rib is walked twice and the loop must end.
        Forget(rib->FirstNode->Ribs, rib);
        Forget(rib->SecondNode->Ribs, rib);
        // Marks ribs that the finished ring follows from FirstNode to SecondNode; for a hole the
        // walk is the reverse of the result, hence the comparison with hole. A count of 1 becomes
        // -3, which is still odd.
        if (layer >= 0 && layer < layerCount && (rib->FirstNode == from) != hole)
            rib->Counters[layer] = -counts.at(rib) - 2;
        TGeomNetNode *node = OtherEnd(rib, from);
        if (node == start)
            break;
        recorded.push_back(node);
        // A dead end stops the walk, and the nodes recorded so far are returned as they are.
        if (node->Ribs.empty())
            break;
        const TModelPoint walked = SubtractPoints(from->Point, node->Point);
        TGeomNetRib *next = nullptr;
        double bestTurn = 0;
        for (TGeomNetRib *candidate : node->Ribs) {
            const double turn =
                TurnValue(walked, SubtractPoints(node->Point, OtherEnd(candidate, node)->Point));
            // The strict comparison keeps the first of equal turns. The list is not empty here, so
            // next is set after the loop.
            if (!next || turn < bestTurn) {
                next = candidate;
                bestTurn = turn;
            }
        }
        from = node;
        rib = next;
    }
    // A square from (0,0) is walked as (0,0), (0,1), (1,1), (1,0), which is clockwise with Y
    // upwards. A hole comes out the other way round, with its start node last.
    if (hole)
        std::reverse(recorded.begin(), recorded.end());
    return recorded;
}
