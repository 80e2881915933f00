/*
 * Files objects by bounding rectangle in a height-balanced tree and answers which of them lie
 * inside, overlap or touch an asked rectangle. Add puts an object in the pending set, and a search
 * or checked add moves that set into the tree before looking. Insertion goes down to a leaf, then
 * walks back up, widening rectangles and splitting full nodes. Removal finds the leaf and repairs
 * its ancestors, either by shrinking rectangles or by dissolving thin nodes and inserting their
 * contents again. Throughout, a node's Rect must equal the copy in its parent's EntryRects,
 * because descents and searches read the copy.
 */
#include "library/geometry/spatial/RectTree.h"

#include "library/core/geometry/DoubleRects.h"

#include "platform/base/Exception.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <new>

namespace {

// Raised when the links of the tree disagree: a node that its parent does not list, or a descent
// that finds no child to follow.
[[noreturn]] void RaiseInternalError()
{
    throw Exception(QStringLiteral("Внутренняя ошибка R-дерева"));
}

// Node sizes are kept a multiple of the strictest alignment, so that nodes following each
// other in the arena stay aligned.
constexpr int NodeSize = int((sizeof(TRectTreeNode) + alignof(std::max_align_t) - 1)
                             / alignof(std::max_align_t) * alignof(std::max_align_t));

// The rectangle tests of the searches, inline here since they run for every entry visited;
// they answer as DoubleRectsIntersect and DoubleRectInRect do. Every comparison is made, without
// a branch for each: a node's tests come out in no order that the processor could predict.
inline bool OverlapsOrTouches(const TModelRect &a, const TModelRect &b)
{
    return (a.Left <= b.Right) & (a.Right >= b.Left) & (a.Top >= b.Bottom) & (a.Bottom <= b.Top);
}

// Calls action with the test of mode as an inlinable callable (a, b): chosen once per search
// rather than for every object.
template <typename Action>
decltype(auto) WithModeTest(int mode, Action &&action)
{
    switch (mode) {
    case rtmInside:
        return action([](const TModelRect &a, const TModelRect &b) {
            return (a.Left >= b.Left) & (a.Right <= b.Right) & (a.Bottom >= b.Bottom) & (a.Top <= b.Top);
        });
    case rtmStrictlyInside:
        return action([](const TModelRect &a, const TModelRect &b) {
            return (a.Left > b.Left) & (a.Right < b.Right) & (a.Bottom > b.Bottom) & (a.Top < b.Top);
        });
    case rtmOverlap:
        return action([](const TModelRect &a, const TModelRect &b) {
            // With strict comparisons, rectangles that merely share an edge fail: A ending at x =
            // 5 and B starting at x = 5 do not overlap. A point strictly within B still passes,
            // since 2 < 10 and 2 > 0 for x = 2 against 0..10.
            return (a.Left < b.Right) & (a.Right > b.Left) & (a.Top > b.Bottom) & (a.Bottom < b.Top);
        });
    default:
        return action(OverlapsOrTouches);
    }
}

void *PointerKey(const TPackNode *node, const TPointerPack &pack)
{
    void *key = nullptr;
    pack.GetNodeKey(node, &key);
    return key;
}

} // namespace

TRectTree::TRectTree()
{
    // Clear also makes the first root, so the other methods can rely on root pointing to a node,
    // an empty leaf at first.
    Clear();
}

// --- Nodes ---

TRectTreeNode *TRectTree::NewNode()
{
    void *memory;
    if (!freeNodes.empty()) {
        memory = freeNodes.back();
        freeNodes.pop_back();
        std::memset(memory, 0, sizeof(TRectTreeNode));
    } else {
        memory = arena.Alloc(NodeSize);
    }
    auto *node = new (memory) TRectTreeNode{};
    // The zeroed rectangle would be a point at the origin and would pull every later union towards
    // it, so a new node starts from the empty rectangle instead.
    node->Rect = EmptyDoubleRect;
    return node;
}

// The memory stays in the arena and is handed out again by NewNode, so a node may be released only
// once nothing in the tree refers to it and its entries have been read.
void TRectTree::Release(TRectTreeNode *node)
{
    freeNodes.push_back(node);
}

// Works from the stored entry rectangles and changes the node alone. The copy in the parent is
// stale until UpdateParentEntry or InsertEntry writes it.
void TRectTree::Recompute(TRectTreeNode *node)
{
    TModelRect rect = EmptyDoubleRect;
    for (int i = 0; i < node->Count; ++i)
        rect = UnionDoubleRect(rect, node->EntryRects[i]);
    node->Rect = rect;
}

void TRectTree::UpdateParentEntry(TRectTreeNode *node)
{
    if (node->Parent)
        node->Parent->EntryRects[IndexInParent(node)] = node->Rect;
}

// Needs a free slot, and leaves the node's Rect and a child's Parent link to the caller. The slot
// that brings Count to RectTreeCapacity may be filled, but the node must then be split before the
// next Append.
void TRectTree::Append(TRectTreeNode *node, void *entry, const TModelRect &rect)
{
    node->Entries[node->Count] = entry;
    node->EntryRects[node->Count] = rect;
    ++node->Count;
}

// Closes the gap by moving later entries down one place, so indices past the removed one change.
// The node's Rect still covers the removed entry until Recompute.
void TRectTree::DeleteEntry(TRectTreeNode *node, int index)
{
    std::copy(node->Entries + index + 1, node->Entries + node->Count, node->Entries + index);
    std::copy(node->EntryRects + index + 1, node->EntryRects + node->Count,
              node->EntryRects + index);
    --node->Count;
}

// Scans the parent's entries, as nodes do not store their position. The node must have a parent,
// so callers deal with the root first.
int TRectTree::IndexInParent(const TRectTreeNode *node)
{
    const TRectTreeNode *parent = node->Parent;
    for (int i = 0; i < parent->Count; ++i)
        if (parent->Entries[i] == node)
            return i;
    RaiseInternalError();
}

void TRectTree::Clear()
{
    treeSet.Clear();
    pendingSet.Clear();
    // These nodes lie in the arena, so the list has to be emptied with it; otherwise NewNode would
    // hand out memory from before the clearing.
    freeNodes.clear();
    arena.Clear();
    root = NewNode();
    height = 1;
}

// --- Insertion ---

TRectTreeNode *TRectTree::ChooseNode(const TModelRect &rect, int level)
{
    TRectTreeNode *node = root;
    if (node->Count == 0) {
        if (level != height)
            RaiseInternalError();
        return node;
    }
    // Levels count up from the leaves, so with height 3 a call for level 1 goes down twice and one
    // for level 3 returns the root.
    for (int current = height; current > level; --current) {
        TRectTreeNode *best = nullptr;
        double bestGrowth = 0;
        double bestArea = 0;
        for (int i = 0; i < node->Count; ++i) {
            auto *child = static_cast<TRectTreeNode *>(node->Entries[i]);
            const double growth = DoubleRectEnlargement(node->EntryRects[i], rect);
            const double area = DoubleRectArea(node->EntryRects[i]);
            // The child whose rectangle grows least in area wins, and equal growth is settled by
            // the smaller area. If a rectangle already fits in two children, both growths are 0
            // and the tighter child takes it.
            if (!best || growth < bestGrowth
                || (SameDoubleValue(growth, bestGrowth) && area < bestArea)) {
                best = child;
                bestGrowth = growth;
                bestArea = area;
            }
        }
        if (!best)
            RaiseInternalError();
        node = best;
    }
    return node;
}

void TRectTree::Insert(void *object)
{
    const TModelRect rect = GetObjectRect(object);
    // An object goes into a leaf, which is level 1. InsertEntry must follow the Append, since
    // until then the leaf may be full and its ancestors' rectangles may not cover the object.
    TRectTreeNode *leaf = ChooseNode(rect, 1);
    Append(leaf, object, rect);
    treeSet.Add(object, false);
    InsertEntry(leaf, leaf->Count - 1, 1);
}

// Hangs a whole subtree back under a node one level above its own, so that all leaves stay at the
// same depth.
void TRectTree::InsertSubtree(TRectTreeNode *subtree, int subtreeLevel)
{
    if (subtreeLevel >= height) {
        // The tree has shrunk below the subtree: its entries go in one level lower.
        if (subtreeLevel == 1) {
            for (int i = 0; i < subtree->Count; ++i) {
                // The objects of a leaf return to the pending set instead of being inserted here,
                // and the next flush asks for their rectangles afresh. Moving them between the
                // sets keeps each object in one set at a time.
                treeSet.Remove(subtree->Entries[i], true);
                pendingSet.Add(subtree->Entries[i], false);
            }
        } else {
            for (int i = 0; i < subtree->Count; ++i)
                InsertSubtree(static_cast<TRectTreeNode *>(subtree->Entries[i]), subtreeLevel - 1);
        }
        // Released after the loop because the nested insertions may split nodes, and NewNode could
        // then reuse this memory while its entries are still being read.
        Release(subtree);
        return;
    }
    TRectTreeNode *node = ChooseNode(subtree->Rect, subtreeLevel + 1);
    Append(node, subtree, subtree->Rect);
    subtree->Parent = node;
    InsertEntry(node, node->Count - 1, subtreeLevel + 1);
}

// Restores the tree from the node up to the root after an Append. The index names the entry that
// was added or grew, and -1 means that more than one entry changed.
void TRectTree::InsertEntry(TRectTreeNode *node, int index, int level)
{
    while (node) {
        if (node->Count == RectTreeCapacity) {
            TRectTreeNode *parent = node->Parent;
            Split(node, level);
            if (!parent)
                return;
            // Split has shrunk this node's entry in the parent and appended a second one, so the
            // parent needs a full recompute. It may also have reached capacity itself, in which
            // case the next pass splits it too.
            node = parent;
            index = -1;
            ++level;
            continue;
        }
        if (index < 0 || node->Count <= 1)
            Recompute(node);
        else
            node->Rect = UnionDoubleRect(node->Rect, node->EntryRects[index]);
        TRectTreeNode *parent = node->Parent;
        if (!parent)
            return;
        index = IndexInParent(node);
        parent->EntryRects[index] = node->Rect;
        node = parent;
        ++level;
    }
}

// Picks the two entries that lie farthest apart along one axis, in one pass: on x the greatest
// Left against the least Right, on y the greatest Bottom against the least Top. The separation is
// negative when the two overlap.
void TRectTree::ChooseSeeds(const TModelRect (&rects)[RectTreeCapacity], int &first, int &second)
{
    int lowestRight = 0, highestLeft = 0, highestBottom = 0, lowestTop = 0;
    double maxRight = rects[0].Right, minLeft = rects[0].Left;
    double minBottom = rects[0].Bottom, maxTop = rects[0].Top;
    for (int i = 1; i < RectTreeCapacity; ++i) {
        const TModelRect &r = rects[i];
        if (r.Right < rects[lowestRight].Right)
            lowestRight = i;
        if (r.Left > rects[highestLeft].Left)
            highestLeft = i;
        if (r.Bottom > rects[highestBottom].Bottom)
            highestBottom = i;
        if (r.Top < rects[lowestTop].Top)
            lowestTop = i;
        maxRight = std::max(maxRight, r.Right);
        minLeft = std::min(minLeft, r.Left);
        minBottom = std::min(minBottom, r.Bottom);
        maxTop = std::max(maxTop, r.Top);
    }
    const double xSeparation = rects[highestLeft].Left - rects[lowestRight].Right;
    const double xWidth = maxRight - minLeft;
    const double ySeparation = rects[highestBottom].Bottom - rects[lowestTop].Top;
    const double yHeight = maxTop - minBottom;
    // Compares the separations as shares of the total extent, cross-multiplied so that a zero
    // extent causes no division. For 30 of 100 on x and 10 of 20 on y, 10 * 100 < 30 * 20 is
    // false, so the y pair is taken.
    if (ySeparation * xWidth < xSeparation * yHeight && highestLeft != lowestRight) {
        first = highestLeft;
        second = lowestRight;
    } else if (highestBottom == lowestTop) {
        // One rectangle is both extremes on y, as when all sixteen are equal, and gives no pair.
        // The seeds must differ, or Split would file one entry twice; a repeated draw moves to the
        // next index, 15 wrapping to 0.
        std::uniform_int_distribution<int> pick(0, RectTreeCapacity - 1);
        first = pick(random);
        second = pick(random);
        if (second == first)
            second = (first + 1) % RectTreeCapacity;
    } else {
        first = highestBottom;
        second = lowestTop;
    }
}

// Divides a full node in two: the node itself keeps one group and its place in the parent, and a
// new node takes the other. Without a parent, a new root is put above both and the tree grows by
// one level.
void TRectTree::Split(TRectTreeNode *node, int level)
{
    TModelRect rects[RectTreeCapacity];
    void *entries[RectTreeCapacity];
    // The entries are copied out first because group2 is the node itself and is overwritten while
    // the groups are filled.
    std::copy(node->EntryRects, node->EntryRects + RectTreeCapacity, rects);
    std::copy(node->Entries, node->Entries + RectTreeCapacity, entries);
    int seed1 = 0, seed2 = 0;
    ChooseSeeds(rects, seed1, seed2);

    TRectTreeNode *group1 = NewNode();
    TRectTreeNode *group2 = node; // keeps its place
    Append(group1, entries[seed1], rects[seed1]);
    group2->Count = 0;
    Append(group2, entries[seed2], rects[seed2]);
    const TModelRect seedRect1 = rects[seed1];
    const TModelRect seedRect2 = rects[seed2];

    std::vector<int> rest;
    for (int i = RectTreeCapacity - 1; i >= 0; --i)
        if (i != seed1 && i != seed2)
            rest.push_back(i);
    std::size_t next = 0;
    for (; next < rest.size(); ++next) {
        const int left = int(rest.size() - next);
        // Stops once a group needs all the remaining entries to reach the minimum. If eight
        // entries in a row join group1, it holds 9, group2 holds 1 and 6 are left; 1 + 6 is 7, so
        // those go to group2 and the split ends 9 to 7.
        if (group1->Count + left <= RectTreeMinimum || group2->Count + left <= RectTreeMinimum)
            break;
        const int i = rest[next];
        // Growth is measured from the seed rectangles, not from the groups as they fill, so
        // earlier choices do not affect later ones. A tie goes to group2.
        const double growth1 = DoubleRectEnlargement(seedRect1, rects[i]);
        const double growth2 = DoubleRectEnlargement(seedRect2, rects[i]);
        TRectTreeNode *group = growth1 >= growth2 ? group2 : group1;
        Append(group, entries[i], rects[i]);
    }
    TRectTreeNode *smaller = group1->Count < group2->Count ? group1 : group2;
    for (; next < rest.size(); ++next)
        Append(smaller, entries[rest[next]], rects[rest[next]]);

    // Children that moved to the new node still point to the old one. Those in group2 need no
    // change, and on level 1 the entries are objects, which have no Parent.
    if (level > 1)
        for (int i = 0; i < group1->Count; ++i)
            static_cast<TRectTreeNode *>(group1->Entries[i])->Parent = group1;
    Recompute(group1);
    Recompute(group2);

    if (TRectTreeNode *parent = node->Parent) {
        UpdateParentEntry(group2);
        group1->Parent = parent;
        // The parent has room because it held fewer than RectTreeCapacity entries. It may be full
        // now, which InsertEntry handles on its next pass.
        Append(parent, group1, group1->Rect);
        return;
    }
    TRectTreeNode *newRoot = NewNode();
    Append(newRoot, group2, group2->Rect);
    Append(newRoot, group1, group1->Rect);
    group2->Parent = newRoot;
    group1->Parent = newRoot;
    newRoot->Rect = UnionDoubleRect(group2->Rect, group1->Rect);
    root = newRoot;
    ++height;
}

bool TRectTree::Add(void *object, int checkMode)
{
    // The check flushes the pending set first, so objects added earlier count too. An object that
    // was itself still pending is then in the tree and is refused, while with mode 0 adding it
    // again returns true.
    if (checkMode != 0
        && Exists(GetObjectRect(object), checkMode == 2 ? rtmTouch : rtmOverlap))
        return false;
    if (treeSet.Contains(object))
        return false;
    pendingSet.Add(object, false);
    return true;
}

void TRectTree::FlushPending()
{
    if (pendingSet.Count() == 0)
        return;
    std::vector<void *> pending;
    pending.reserve(std::size_t(pendingSet.Count()));
    // The keys are copied out before the set is cleared, since clearing it ends the walk over its
    // nodes.
    for (const TPackNode *n = pendingSet.FirstNode(); n; n = pendingSet.Successor(n))
        pending.push_back(PointerKey(n, pendingSet));
    pendingSet.Clear();
    for (void *object : pending)
        Insert(object);
}

// --- Removal ---

bool TRectTree::FindLeaf(TRectTreeNode *node, int level, void *object, const TModelRect *near,
                         TRectTreeNode *&leaf, int &index)
{
    // Skips subtrees that cannot hold the object if it still lies near the given rectangle. A null
    // near turns this off and searches the whole tree.
    if (near && !OverlapsOrTouches(node->Rect, *near))
        return false;
    for (int i = 0; i < node->Count; ++i) {
        if (level == 1) {
            if (node->Entries[i] == object) {
                leaf = node;
                index = i;
                return true;
            }
        } else if (FindLeaf(static_cast<TRectTreeNode *>(node->Entries[i]), level - 1, object,
                            near, leaf, index)) {
            return true;
        }
    }
    return false;
}

bool TRectTree::Remove(void *object)
{
    if (ForbidRemove)
        throw Exception(QStringLiteral("Удаление фигур из дерева запрещено"));
    if (!treeSet.Contains(object))
        return pendingSet.Remove(object, true);
    treeSet.Remove(object, true);
    const TModelRect rect = GetObjectRect(object);
    TRectTreeNode *leaf = nullptr;
    int index = -1;
    // The first search uses the object's present rectangle. An object that has moved since it
    // entered may be filed elsewhere, so a failed search is repeated over the whole tree.
    if (!FindLeaf(root, height, object, &rect, leaf, index)
        && !FindLeaf(root, height, object, nullptr, leaf, index))
        return false;
    DeleteEntry(leaf, index);
    CondenseTree(leaf);
    return true;
}

void TRectTree::CondenseTree(TRectTreeNode *leaf)
{
    if (!ReinsertOnRemove) {
        // Here nodes are only tightened up to the root: a leaf may fall below the minimum or
        // become empty, and the height stays the same.
        for (TRectTreeNode *node = leaf; node; node = node->Parent) {
            Recompute(node);
            UpdateParentEntry(node);
        }
        return;
    }
    std::vector<Subtree> orphans;
    TRectTreeNode *node = leaf;
    int level = 1;
    while (true) {
        if (node == root) {
            // An inner root with a single child adds nothing to a search, so that child becomes
            // the root and the height drops by one.
            if (root->Count == 1 && height > 1) {
                TRectTreeNode *child = static_cast<TRectTreeNode *>(root->Entries[0]);
                Release(root);
                root = child;
                root->Parent = nullptr;
                --height;
            } else {
                Recompute(root);
            }
            if (root->Count == 0)
                height = 1; // an empty root is an empty leaf
            break;
        }
        TRectTreeNode *parent = node->Parent;
        if (node->Count >= RectTreeMinimum) {
            const TModelRect before = node->Rect;
            Recompute(node);
            // With an unchanged rectangle and no entry taken from the parent, nothing higher up
            // can change, so the walk ends early.
            if (SameDoubleRect(before, node->Rect))
                break;
            UpdateParentEntry(node);
        } else {
            DeleteEntry(parent, IndexInParent(node));
            for (int i = 0; i < node->Count; ++i) {
                if (level == 1) {
                    treeSet.Remove(node->Entries[i], true);
                    pendingSet.Add(node->Entries[i], false);
                } else {
                    // Children of a dissolved inner node are kept as whole subtrees with their
                    // level. They are inserted after the walk, when the final root and height are
                    // known.
                    orphans.push_back({static_cast<TRectTreeNode *>(node->Entries[i]), level - 1});
                }
            }
            Release(node);
        }
        node = parent;
        ++level;
    }
    for (const Subtree &orphan : orphans)
        InsertSubtree(orphan.Node, orphan.Level);
}

// --- Searching ---

template <typename Passes, typename VisitObject>
bool TRectTree::Visit(TRectTreeNode *node, int level, const TModelRect &rect, Passes passes,
                      const TRectTreeFilter &filter, void *filterData, VisitObject &visit)
{
    // The entries that pass, one bit each, found in one run over the node's rectangles before
    // any of them is followed.
    static_assert(RectTreeCapacity <= 32);
    std::uint32_t found = 0;
    if (level > 1) {
        // Inner levels use the loosest test whatever the mode: a child's rectangle may stick out
        // of the asked one and still contain an object that lies inside it.
        for (int i = 0; i < node->Count; ++i)
            found |= std::uint32_t(OverlapsOrTouches(node->EntryRects[i], rect)) << i;
        // Each pass takes the lowest set bit and clears it, so bits 1 and 3 give entry 1 and then
        // entry 3. The bits refer to positions in the node, so the filter and the visitor must not
        // change the tree during the walk.
        for (; found != 0; found &= found - 1) {
            const int i = std::countr_zero(found);
            if (!Visit(static_cast<TRectTreeNode *>(node->Entries[i]), level - 1, rect, passes, filter,
                       filterData, visit))
                return false;
        }
        return true;
    }
    for (int i = 0; i < node->Count; ++i)
        found |= std::uint32_t(passes(node->EntryRects[i], rect)) << i;
    for (; found != 0; found &= found - 1) {
        void *object = node->Entries[std::countr_zero(found)];
        if ((!filter || filter(object, filterData)) && !visit(object))
            return false;
    }
    return true;
}

void TRectTree::Search(const TModelRect &rect, const TRectTreeCallback &callback,
                       void *callbackData, int mode, const TRectTreeFilter &filter,
                       void *filterData)
{
    // Without a callback the search returns before the flush, so pending objects stay pending.
    if (!callback)
        return;
    FlushPending();
    if (root->Count == 0 || !OverlapsOrTouches(root->Rect, rect))
        return;
    auto report = [&](void *object) {
        callback(object, callbackData);
        return true;
    };
    WithModeTest(mode, [&](auto passes) {
        return Visit(root, height, rect, passes, filter, filterData, report);
    });
}

bool TRectTree::Exists(const TModelRect &rect, int mode, const TRectTreeFilter &filter,
                       void *filterData)
{
    FlushPending();
    if (root->Count == 0 || !OverlapsOrTouches(root->Rect, rect))
        return false;
    // Answering false at the first object that passes ends the walk, and Visit then returns false.
    // A false result therefore means that something was found, hence the negation below.
    auto stop = [](void *) { return false; };
    return !WithModeTest(mode, [&](auto passes) {
        return Visit(root, height, rect, passes, filter, filterData, stop);
    });
}

bool TRectTree::ExistsOverlapping(const TModelRect &rect, bool inclusive,
                                  const TRectTreeFilter &filter, void *filterData)
{
    return Exists(rect, inclusive ? rtmTouch : rtmOverlap, filter, filterData);
}

void TRectTree::FindInRect(const TModelRect &rect, std::vector<void *> &list, int mode,
                           const TRectTreeFilter &filter, void *filterData)
{
    Search(rect, [&list](void *object, void *) { list.push_back(object); }, nullptr, mode, filter,
           filterData);
}
