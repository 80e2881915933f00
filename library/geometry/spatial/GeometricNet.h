#pragma once

#include "library/core/geometry/GeometryTypes.h"
#include "library/geometry/spatial/PointTree.h"
#include "library/geometry/spatial/RectTree.h"

#include "platform/base/Exception.h"

#include <memory>
#include <span>
#include <vector>

ROAD_DECLARE_EXCEPTION(EForbidNodeDuplicates, Exception);
ROAD_DECLARE_EXCEPTION(EForbidSegmentCross, Exception);

struct TGeomNetRib;

// A point of the net: its position on the net's grid, with the height and measure of the
// input point that made it.
struct TGeomNetNode
{
    TModelPoint Point;
    double Z = 0;
    double M = 0;
    // The ribs that end here; filled by BuildNodeRibLists and consumed by GetContours.
    std::vector<TGeomNetRib *> Ribs;
};

// A piece of input segments between two nodes, with the number of input segments of each
// layer that lie on it.
struct TGeomNetRib
{
    TGeomNetNode *First = nullptr;
    TGeomNetNode *Second = nullptr;
    std::vector<int> Counters;
    TModelRect Rect; // the bounds of the two nodes, as the rib index knows it
};

// A planar graph made from layers of point chains: points equal within the tolerance become
// one node, segments become ribs between nodes, crossing segments are split at their
// crossing, and each rib counts per layer the input segments on it. The ribs of odd count
// read back as rings with the crossings resolved, outer rings clockwise and holes
// counter-clockwise. Built once and read once: set the extent, add contours (or nodes and
// segments), insert the pending segments, build the node rib lists, optionally simplify,
// then extract the contours.
class TGeometricNet
{
public:
    explicit TGeometricNet(int layerCount);
    TGeometricNet(const TGeometricNet &) = delete;
    TGeometricNet &operator=(const TGeometricNet &) = delete;

    bool ForbidNodeDuplicates = false;
    bool ForbidSegmentCross = false;

    // The tolerance becomes 1e-9 of the larger side of the extent.
    void SetExtent(const TModelRect &rect);
    double Tolerance() const { return tolerance; }
    int LayerCount() const { return layerCount; }
    // Whether the net had to alter the input: a rib split by a node, a crossing resolved, a
    // rib found twice.
    bool Changed() const { return changed; }

    int GetRibCount() const { return int(ribs.size()); }
    TGeomNetRib *GetRib(int index) const { return ribs[std::size_t(index)].get(); }
    int GetNodeCount() const { return int(nodes.size()); }
    TGeomNetNode *GetNode(int index) const { return nodes[std::size_t(index)].get(); }

    // The point on the grid of a tenth of the tolerance; unchanged with no tolerance or when
    // a coordinate does not fit the grid.
    TModelPoint SnapPoint(const TModelPoint &point) const;
    // The node at the point: the only node near it (within 100 tolerances), else the nearest
    // one whose squared distance is below 2 tolerances; nil when none.
    TGeomNetNode *FindNode(const TModelPoint &point);
    // The node at the snapped point, made when there is none; a new node splits the ribs it
    // lies on.
    TGeomNetNode *AddNode(const TModelPoint &point, double z, double m);
    // The rib between the nodes, made when there is none; nil for one node.
    TGeomNetRib *AddRib(TGeomNetNode *node1, TGeomNetNode *node2);
    // Queues a segment of the layer (nothing between a node and itself).
    void AddSegment(TGeomNetNode *node1, TGeomNetNode *node2, int layer);
    // Nodes for the points (with their heights and measures, when given) joined by segments;
    // nothing for fewer than 2 points (3 when closed).
    void AddContour(std::span<const TModelPoint> points, bool closed, int layer,
                    const double *zs = nullptr, const double *ms = nullptr);
    void AddContours(const TModelPointDynMatrix &parts, const TDoubleDynMatrix *zParts,
                     bool closed, int layer, const TDoubleDynMatrix *mParts);

    // Inserts the queued segments, last first, splitting them at the nodes on them and at the
    // ribs they cross.
    void InsertPendingSegments();
    void BuildNodeRibLists();
    // Removes the nodes in the middle of a straight run of two ribs (of equal counts in a net
    // of two layers); nets of more layers are left alone. The rib index is not brought up to
    // date: nothing may be added afterwards.
    void Simplify();
    // The rings of the ribs whose count of the layer is odd (for a negative layer, the sum of
    // the counts' magnitudes), each without its first point repeated. Runs once: it uses up
    // the nodes' rib lists.
    void GetContours(TModelPointDynMatrix &parts, TDoubleDynMatrix *zParts, bool closed,
                     int layer, TDoubleDynMatrix *mParts);

private:
    class NodeIndex : public TPointTree
    {
    public:
        TModelPoint GetObjectPoint(void *object) override
        {
            return static_cast<TGeomNetNode *>(object)->Point;
        }
    };
    class RibIndex : public TRectTree
    {
    public:
        TModelRect GetObjectRect(void *object) override
        {
            return static_cast<TGeomNetRib *>(object)->Rect;
        }
    };
    struct PendingSegment
    {
        TGeomNetNode *First;
        TGeomNetNode *Second;
        int Layer;
    };

    TModelRect SegmentRect(const TModelPoint &a, const TModelPoint &b, double grow) const;
    bool SplitsRib(const TModelPoint &p, const TModelPoint &a, const TModelPoint &b) const;
    TGeomNetRib *NewRib(TGeomNetNode *first, TGeomNetNode *second);
    void DeleteRib(TGeomNetRib *rib);
    void InsertSegment(const PendingSegment &segment);
    TGeomNetNode *ResolveCrossing(TGeomNetRib *rib, const PendingSegment &segment);
    int RingCount(const TGeomNetRib *rib, int layer) const;

    double tolerance = 0;
    int layerCount;
    bool changed = false;
    std::vector<std::unique_ptr<TGeomNetRib>> ribs;
    std::vector<std::unique_ptr<TGeomNetNode>> nodes;
    NodeIndex nodeIndex;
    RibIndex ribIndex;
    std::vector<PendingSegment> pending;
};
