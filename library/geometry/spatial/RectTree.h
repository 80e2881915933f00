#pragma once

#include "library/core/containers/LocalHeap.h"
#include "library/core/containers/TypedPacks.h"
#include "library/core/geometry/GeometryTypes.h"

#include <cstdint>
#include <functional>
#include <random>
#include <vector>

// One node of a rectangle tree: child nodes on inner levels, objects on level 1 (the leaves).
// A node that reaches RectTreeCapacity entries is split at once, so between operations it
// holds at most RectTreeCapacity − 1; the groups of a split get at least RectTreeMinimum.
// Beside each entry the node keeps its rectangle (a child's Rect, or the object's rectangle
// as it entered the tree), so that a search tests a node's entries from one array without
// visiting each child or asking each object.
constexpr int RectTreeCapacity = 16;
constexpr int RectTreeMinimum = 7;

struct TRectTreeNode
{
    TRectTreeNode *Parent;
    TModelRect Rect; // the union of the entries; the empty rectangle without entries
    int Count;
    TModelRect EntryRects[RectTreeCapacity];
    void *Entries[RectTreeCapacity];
};

using TRectTreeCallback = std::function<void(void *object, void *data)>;
// Whether an object takes part in a search; no filter takes every object.
using TRectTreeFilter = std::function<bool(void *object, void *data)>;

// Search modes: how an object's rectangle A must lie against the asked rectangle B.
enum TRectTreeMode {
    rtmInside = 0,         // A inside B, edges may touch
    rtmStrictlyInside = 1, // A strictly inside B
    rtmOverlap = 2,        // A and B share interior
    rtmTouch = 3,          // A and B overlap or touch (also any other value)
};

// An R-tree over objects that it does not own, each known by the rectangle that
// GetObjectRect gives. Added objects wait in a pending set and enter the tree at the next
// search or check; removing takes an object out of either. The tree keeps the rectangle an
// object had when it entered: an object that moves is searched at its old place until it is
// removed and added again. Nodes come from an arena and a
// list of released nodes. Splits are linear; a degenerate split draws its seeds from the
// tree's random source, which tests may seed.
class TRectTree
{
public:
    TRectTree();
    virtual ~TRectTree() = default;
    TRectTree(const TRectTree &) = delete;
    TRectTree &operator=(const TRectTree &) = delete;

    // Condense with re-insertion after a removal (nodes below the minimum are dissolved).
    bool ReinsertOnRemove = false;
    // Remove raises "Удаление фигур из дерева запрещено".
    bool ForbidRemove = false;

    virtual TModelRect GetObjectRect(void *object) = 0;
    // Calls callback for every object whose rectangle passes mode against rect and that the
    // filter takes; nothing without a callback.
    virtual void Search(const TModelRect &rect, const TRectTreeCallback &callback,
                        void *callbackData, int mode, const TRectTreeFilter &filter = nullptr,
                        void *filterData = nullptr);
    virtual bool Exists(const TModelRect &rect, int mode, const TRectTreeFilter &filter = nullptr,
                        void *filterData = nullptr);

    // Empties the tree and the pending set.
    void Clear();
    // Check mode 0 adds without a check, 2 refuses an object whose rectangle an object in the
    // tree overlaps or touches, any other refuses one that an object overlaps with interior.
    // An object already in the tree is refused. True when the object is (or was) pending.
    bool Add(void *object, int checkMode);
    // Inserts every pending object, in ascending object identity; the set is emptied even
    // when an insertion fails.
    void FlushPending();
    // Takes the object out of the tree (true when its leaf was found) or the pending set
    // (true when it was there).
    bool Remove(void *object);
    bool ExistsOverlapping(const TModelRect &rect, bool inclusive,
                           const TRectTreeFilter &filter = nullptr, void *filterData = nullptr);
    void FindInRect(const TModelRect &rect, std::vector<void *> &list, int mode,
                    const TRectTreeFilter &filter = nullptr, void *filterData = nullptr);

    void SeedRandom(std::uint32_t seed) { random.seed(seed); }
    int Height() const { return height; }
    const TRectTreeNode *Root() const { return root; }
    int TreeCount() const { return treeSet.Count(); }
    int PendingCount() const { return pendingSet.Count(); }
    bool InTree(void *object) const { return treeSet.Contains(object); }
    bool IsPending(void *object) const { return pendingSet.Contains(object); }

private:
    struct Subtree
    {
        TRectTreeNode *Node;
        int Level; // the node's own level, leaves being 1
    };

    TRectTreeNode *NewNode();
    void Release(TRectTreeNode *node);
    static void Recompute(TRectTreeNode *node);
    // Stores node's rectangle in its parent's entry, after node's own rectangle changed.
    static void UpdateParentEntry(TRectTreeNode *node);
    static void Append(TRectTreeNode *node, void *entry, const TModelRect &rect);
    static void DeleteEntry(TRectTreeNode *node, int index);
    TRectTreeNode *ChooseNode(const TModelRect &rect, int level);
    void Insert(void *object);
    void InsertSubtree(TRectTreeNode *subtree, int subtreeLevel);
    void InsertEntry(TRectTreeNode *node, int index, int level);
    void Split(TRectTreeNode *node, int level);
    void ChooseSeeds(const TModelRect (&rects)[RectTreeCapacity], int &first, int &second);
    bool FindLeaf(TRectTreeNode *node, int level, void *object, const TModelRect *near,
                  TRectTreeNode *&leaf, int &index);
    void CondenseTree(TRectTreeNode *leaf);
    static int IndexInParent(const TRectTreeNode *node);
    // Visits the objects that pass; stops when visit answers false.
    template <typename Passes, typename VisitObject>
    bool Visit(TRectTreeNode *node, int level, const TModelRect &rect, Passes passes,
               const TRectTreeFilter &filter, void *filterData, VisitObject &visit);

    TLocalHeap arena;
    std::vector<TRectTreeNode *> freeNodes;
    TRectTreeNode *root = nullptr;
    int height = 1;
    TPointerPack treeSet{false};
    TPointerPack pendingSet{false};
    std::mt19937 random;
};
