#pragma once

#include "library/core/containers/LocalHeap.h"
#include "library/core/containers/TypedPacks.h"
#include "library/core/geometry/GeometryTypes.h"

#include <cstdint>
#include <random>
#include <vector>

// Called for every object a search finds; Data is the caller's.
using TRectTreeCallback = void (*)(void *Object, void *Data);
// Decides whether a search may report an object; no filter accepts every object.
using TRectTreeFilter = bool (*)(void *Object, void *Data);

// One node of a rectangle tree: the union of its entries' rectangles and up to 16 entries,
// child nodes on inner levels and objects on level 1.
struct TRectTreeNode
{
    static constexpr int Capacity = 16;

    TRectTreeNode *Parent;
    TModelRect Rect;
    int Count;
    void *Entries[Capacity];
};

// An R-tree over objects it does not own. It asks GetObjectRect for an object's rectangle.
// Added objects wait in a pending set and enter the tree at the next search, existence check
// or flush, so bulk loading costs nothing until the tree is asked. A node holds at most 15
// entries between operations; a split gives each half at least 7.
//
// Search modes test an object's rectangle A against the asked rectangle B: 0 A inside B
// (edges may touch), 1 A strictly inside B, 2 A and B overlap with interior, 3 and any other
// value A and B overlap or touch.
class TRectTree
{
public:
    static constexpr int MinEntries = 7;

    TRectTree();
    virtual ~TRectTree();
    TRectTree(const TRectTree &) = delete;
    TRectTree &operator=(const TRectTree &) = delete;

    virtual TModelRect GetObjectRect(void *Object) const = 0;
    virtual void Search(const TModelRect &Rect, TRectTreeCallback Callback, void *CallbackData,
                        int Mode, TRectTreeFilter Filter = nullptr, void *FilterData = nullptr);
    virtual bool Exists(const TModelRect &Rect, int Mode, TRectTreeFilter Filter = nullptr,
                        void *FilterData = nullptr);

    // Empties the tree and the pending set; the tree has one empty leaf again.
    void Clear();
    // CheckMode 0 adds without a check; 2 refuses an object whose rectangle overlaps or
    // touches one in the tree; any other value refuses one that overlaps one with interior.
    // An object already in the tree is refused. The object waits in the pending set.
    bool Add(void *Object, int CheckMode);
    // Inserts every pending object in ascending address order; the set is empty afterwards,
    // also when an insertion fails.
    void FlushPending();
    // True when the object was in the tree or pending.
    bool Remove(void *Object);

    bool ExistsOverlapping(const TModelRect &Rect, bool Inclusive,
                           TRectTreeFilter Filter = nullptr, void *FilterData = nullptr);
    // Appends every object that Search finds to List.
    void FindInRect(const TModelRect &Rect, std::vector<void *> &List, int Mode,
                    TRectTreeFilter Filter = nullptr, void *FilterData = nullptr);

    // Condense with re-insertion (Guttman's, minimum 7) after a removal.
    bool ReinsertOnRemove = false;
    // Remove raises.
    bool ForbidRemove = false;

    int Height() const { return height; }
    const TRectTreeNode *Root() const { return root; }
    int TreeCount() const { return treeSet.Count(); }
    int PendingCount() const { return pendingSet.Count(); }
    // Draws the seeds of a split whose entries give no better choice.
    std::mt19937 &Random() { return random; }

private:
    TRectTreeNode *NewNode();
    void ReleaseNode(TRectTreeNode *node);
    TModelRect EntryRect(const TRectTreeNode *node, int index, int level) const;
    void RecomputeRect(TRectTreeNode *node, int level) const;
    TRectTreeNode *ChooseNode(const TModelRect &rect, int level);
    void InsertObject(void *object);
    void InsertEntry(TRectTreeNode *node, int index, int level);
    TRectTreeNode *Split(TRectTreeNode *node, int level);
    void SplitSeeds(const TModelRect *rects, int &first, int &second);
    TRectTreeNode *FindLeaf(TRectTreeNode *node, int level, void *object,
                            const TModelRect *rect) const;
    void RemoveFromParent(TRectTreeNode *node);
    void CondenseTree(TRectTreeNode *leaf);
    void CondenseWithReinsertion(TRectTreeNode *leaf);
    void ReinsertSubtree(TRectTreeNode *subtree, int level);
    template <typename Visit>
    bool Walk(TRectTreeNode *node, int level, const TModelRect &rect, int mode,
              TRectTreeFilter filter, void *filterData, Visit &visit) const;

    TLocalHeap heap;
    std::vector<TRectTreeNode *> freeNodes;
    TRectTreeNode *root = nullptr;
    int height = 1;
    TPointerPack treeSet{false};
    TPointerPack pendingSet{false};
    std::mt19937 random;
};

// A rectangle tree of points: an object's rectangle is the degenerate one of its point.
class TPointTree : public TRectTree
{
public:
    virtual TModelPoint GetObjectPoint(void *Object) const = 0;
    TModelRect GetObjectRect(void *Object) const override;
};
