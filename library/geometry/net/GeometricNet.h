#pragma once

#include "library/core/containers/LocalHeap.h"
#include "library/core/geometry/GeometryTypes.h"
#include "library/geometry/spatial/RectTree.h"
#include "platform/base/Exception.h"

#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

ROAD_DECLARE_EXCEPTION(EForbidNodeDuplicates, Exception);
ROAD_DECLARE_EXCEPTION(EForbidSegmentCross, Exception);

struct TGeomNetRib;

// A node of the net: a point snapped to the net's grid with the height and measure of the
// input point that made it.
struct TGeomNetNode
{
    TModelPoint Point;
    double Z = 0;
    double M = 0;
    // The ribs that end here; filled by BuildNodeRibLists, consumed by GetContours.
    std::vector<TGeomNetRib *> Ribs;
};

// A rib between two nodes, with per layer the number of input segments lying on it.
struct TGeomNetRib
{
    TGeomNetNode *FirstNode = nullptr;
    TGeomNetNode *SecondNode = nullptr;
    std::vector<int> Counters;
    // The bounds of the two nodes, kept for the rib index.
    TModelRect Rect;
};

class TNetPointTree : public TPointTree
{
public:
    TModelPoint GetObjectPoint(void *Object) const override;
};

class TNetRectTree : public TRectTree
{
public:
    TModelRect GetObjectRect(void *Object) const override;
};

// A planar graph made of point chains of one or more layers: equal points (within the
// tolerance) become one node, crossing segments are split where they cross, and every rib
// counts per layer the input segments on it. The ribs of odd count read back as rings with
// self-intersections resolved: outer rings clockwise, holes counter-clockwise.
//
// A net is built once and read once: create, SetExtent, add contours (or nodes and
// segments), InsertPendingSegments, BuildNodeRibLists, optionally Simplify, GetContours.
class TGeometricNet
{
public:
    explicit TGeometricNet(int LayerCount);
    ~TGeometricNet();
    TGeometricNet(const TGeometricNet &) = delete;
    TGeometricNet &operator=(const TGeometricNet &) = delete;

    // The tolerance becomes 1e-9 x the larger side of the extent.
    void SetExtent(const TModelRect &Rect);
    double Tolerance() const { return tolerance; }
    int LayerCount() const { return layerCount; }
    // The net had to alter its input: a rib split, a crossing resolved, a rib found twice.
    bool Changed() const { return changed; }

    int GetRibCount() const { return static_cast<int>(ribs.size()); }
    TGeomNetRib *GetRib(int Index) const { return ribs.at(Index).get(); }
    int GetNodeCount() const { return static_cast<int>(nodes.size()); }
    TGeomNetNode *GetNode(int Index) const { return nodes.at(Index).get(); }

    // On a grid of a tenth of the tolerance; unchanged with no tolerance or when a
    // coordinate leaves the grid's range.
    TModelPoint SnapPoint(const TModelPoint &Point) const;
    TGeomNetNode *FindNode(const TModelPoint &Point);
    TGeomNetNode *AddNode(const TModelPoint &Point, double Z, double M);
    TGeomNetRib *AddRib(TGeomNetNode *Node1, TGeomNetNode *Node2);
    // Queues a segment for InsertPendingSegments; nothing for a node joined to itself.
    void AddSegment(TGeomNetNode *Node1, TGeomNetNode *Node2, int Layer);
    // Zs and Ms, when not empty, hold one value per point.
    void AddContour(std::span<const TModelPoint> Points, bool Closed, int Layer,
                    std::span<const double> Zs = {}, std::span<const double> Ms = {});
    void AddContours(const TModelPointDynMatrix &Parts, const TDoubleDynMatrix *ZParts,
                     bool Closed, int Layer, const TDoubleDynMatrix *MParts);

    void InsertPendingSegments();
    void BuildNodeRibLists();
    // Removes nodes in the middle of straight runs (nets of one or two layers). The rib index
    // is left as it was: add nothing afterwards.
    void Simplify();
    // The rings of the ribs whose count in Layer (or, for Layer < 0, the sum over all layers
    // of the absolute counts) is odd. Runs once: it empties the nodes' rib lists.
    void GetContours(TModelPointDynMatrix &Parts, TDoubleDynMatrix *ZParts, bool Closed,
                     int Layer, TDoubleDynMatrix *MParts);

    bool ForbidNodeDuplicates = false;
    bool ForbidSegmentCross = false;

private:
    struct PendingSegment
    {
        TGeomNetNode *First;
        TGeomNetNode *Second;
        int Layer;
    };

    void CheckLayer(int layer) const;
    bool PointSplitsLine(const TModelPoint &p, const TModelPoint &a, const TModelPoint &b) const;
    void SplitRib(TGeomNetRib *rib, TGeomNetNode *node);
    TGeomNetRib *NewRib(TGeomNetNode *first, TGeomNetNode *second,
                        const std::vector<int> &counters);
    void DeleteRib(TGeomNetRib *rib);
    void InsertSegment(const PendingSegment &segment);
    bool CountOnExistingRib(const PendingSegment &segment, const std::vector<void *> &ribsNear);
    void ResolveCrossing(TGeomNetRib *rib, const PendingSegment &segment,
                         std::vector<TGeomNetNode *> &onSegment);
    void OrderAlong(std::vector<TGeomNetNode *> &onSegment, const TModelRect &rect) const;
    std::vector<TGeomNetNode *> WalkRing(
        TGeomNetNode *start, int layer,
        const std::unordered_map<const TGeomNetRib *, int> &counts,
        const TModelPointDynMatrix &ringsSoFar);

    TLocalHeap heap;
    double tolerance = 0;
    std::vector<std::unique_ptr<TGeomNetRib>> ribs;
    std::vector<std::unique_ptr<TGeomNetNode>> nodes;
    int layerCount;
    bool changed = false;
    TNetPointTree nodeIndex;
    TNetRectTree ribIndex;
    std::vector<PendingSegment *> pending;
};
