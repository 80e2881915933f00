#include "library/geometry/spatial/RectTree.h"

#include "library/core/geometry/DoubleRects.h"
#include "platform/base/Exception.h"

#include <algorithm>
#include <utility>

namespace {

// Nodes come from the arena one after another: rounding their size keeps each aligned.
constexpr int NodeAllocationSize =
    (sizeof(TRectTreeNode) + alignof(std::max_align_t) - 1) / alignof(std::max_align_t)
    * alignof(std::max_align_t);

[[noreturn]] void RaiseInternalError()
{
    throw Exception(QStringLiteral("Внутренняя ошибка R-дерева"));
}

// The tests of the search modes, inline: searches spend most of their time here.
inline bool OverlapsOrTouches(const TModelRect &a, const TModelRect &b)
{
    return a.Left <= b.Right && a.Right >= b.Left && a.Top >= b.Bottom && a.Bottom <= b.Top;
}

inline bool PassesMode(const TModelRect &a, const TModelRect &b, int mode)
{
    switch (mode) {
    case rrInsideInclusive:
        return a.Left >= b.Left && a.Right <= b.Right && a.Bottom >= b.Bottom && a.Top <= b.Top;
    case rrInsideStrict:
        return a.Left > b.Left && a.Right < b.Right && a.Bottom > b.Bottom && a.Top < b.Top;
    case rrOverlapStrict:
        return a.Left < b.Right && a.Right > b.Left && a.Top > b.Bottom && a.Bottom < b.Top;
    default:
        return OverlapsOrTouches(a, b);
    }
}

int IndexOfEntry(const TRectTreeNode *node, const void *entry)
{
    for (int i = 0; i < node->Count; ++i)
        if (node->Entries[i] == entry)
            return i;
    return -1;
}

void DeleteEntry(TRectTreeNode *node, int index)
{
    std::copy(node->Entries + index + 1, node->Entries + node->Count, node->Entries + index);
    --node->Count;
}

TRectTreeNode *Child(const TRectTreeNode *node, int index)
{
    return static_cast<TRectTreeNode *>(node->Entries[index]);
}

// An empty rectangle grows by the whole area of what is added to it.
double Growth(const TModelRect &r, const TModelRect &added)
{
    return DoubleRectEnlargement(r, added);
}

}  // namespace

TRectTree::TRectTree()
{
    Clear();
}

TRectTree::~TRectTree() = default;

void TRectTree::Clear()
{
    treeSet.Clear();
    pendingSet.Clear();
    freeNodes.clear();
    heap.Clear();
    root = NewNode();
    height = 1;
}

TRectTreeNode *TRectTree::NewNode()
{
    TRectTreeNode *node;
    if (!freeNodes.empty()) {
        node = freeNodes.back();
        freeNodes.pop_back();
    } else {
        node = static_cast<TRectTreeNode *>(heap.Alloc(NodeAllocationSize));
    }
    node->Parent = nullptr;
    node->Count = 0;
    node->Rect = EmptyDoubleRect;
    return node;
}

void TRectTree::ReleaseNode(TRectTreeNode *node)
{
    freeNodes.push_back(node);
}

TModelRect TRectTree::EntryRect(const TRectTreeNode *node, int index, int level) const
{
    if (level == 1)
        return GetObjectRect(node->Entries[index]);
    return Child(node, index)->Rect;
}

void TRectTree::RecomputeRect(TRectTreeNode *node, int level) const
{
    TModelRect rect = EmptyDoubleRect;
    for (int i = 0; i < node->Count; ++i)
        rect = UnionDoubleRect(rect, EntryRect(node, i, level));
    node->Rect = rect;
}

bool TRectTree::Add(void *Object, int CheckMode)
{
    if (CheckMode != 0) {
        FlushPending();
        const int mode = CheckMode == 2 ? rrOverlapOrTouch : rrOverlapStrict;
        if (Exists(GetObjectRect(Object), mode))
            return false;
    }
    if (treeSet.Contains(Object))
        return false;
    pendingSet.Add(Object, false);
    return true;
}

void TRectTree::FlushPending()
{
    if (pendingSet.Count() == 0)
        return;
    std::vector<void *> pending;
    pending.reserve(pendingSet.Count());
    for (TPackNode *node = pendingSet.FirstNode(); node; node = pendingSet.Successor(node)) {
        void *object;
        pendingSet.GetNodeKey(node, &object);
        pending.push_back(object);
    }
    pendingSet.Clear();
    for (void *object : pending)
        InsertObject(object);
}

void TRectTree::InsertObject(void *object)
{
    TRectTreeNode *leaf = ChooseNode(GetObjectRect(object), 1);
    leaf->Entries[leaf->Count++] = object;
    InsertEntry(leaf, leaf->Count - 1, 1);
    treeSet.Add(object, false);
}

TRectTreeNode *TRectTree::ChooseNode(const TModelRect &rect, int level)
{
    TRectTreeNode *node = root;
    if (node->Count == 0) {
        if (level != height)
            RaiseInternalError();
        return node;
    }
    for (int current = height; current > level; --current) {
        int best = -1;
        double bestGrowth = 0;
        double bestArea = 0;
        for (int i = 0; i < node->Count; ++i) {
            const TModelRect &childRect = Child(node, i)->Rect;
            const double growth = Growth(childRect, rect);
            const double area = DoubleRectArea(childRect);
            if (best < 0 || growth < bestGrowth
                || (SameDoubleValue(growth, bestGrowth) && area < bestArea)) {
                best = i;
                bestGrowth = growth;
                bestArea = area;
            }
        }
        if (best < 0)
            RaiseInternalError();
        node = Child(node, best);
    }
    return node;
}

void TRectTree::InsertEntry(TRectTreeNode *node, int index, int level)
{
    for (;;) {
        if (node->Count < TRectTreeNode::Capacity) {
            if (index < 0 || node->Count <= 1)
                RecomputeRect(node, level);
            else
                node->Rect = UnionDoubleRect(node->Rect, EntryRect(node, index, level));
            if (node == root)
                return;
            index = IndexOfEntry(node->Parent, node);
            node = node->Parent;
            ++level;
            continue;
        }
        TRectTreeNode *group1 = Split(node, level);
        if (node != root) {
            TRectTreeNode *parent = node->Parent;
            group1->Parent = parent;
            parent->Entries[parent->Count++] = group1;
            node = parent;
            index = -1;
            ++level;
            continue;
        }
        TRectTreeNode *newRoot = NewNode();
        newRoot->Entries[0] = node;
        newRoot->Entries[1] = group1;
        newRoot->Count = 2;
        node->Parent = newRoot;
        group1->Parent = newRoot;
        newRoot->Rect = UnionDoubleRect(node->Rect, group1->Rect);
        root = newRoot;
        ++height;
        return;
    }
}

void TRectTree::SplitSeeds(const TModelRect *rects, int &first, int &second)
{
    constexpr int n = TRectTreeNode::Capacity;
    int iR = 0, iL = 0, iB = 0, iT = 0;
    double highRight = rects[0].Right, lowLeft = rects[0].Left;
    double lowBottom = rects[0].Bottom, highTop = rects[0].Top;
    for (int i = 1; i < n; ++i) {
        const TModelRect &r = rects[i];
        if (r.Right < rects[iR].Right)
            iR = i;
        if (r.Left > rects[iL].Left)
            iL = i;
        if (r.Bottom > rects[iB].Bottom)
            iB = i;
        if (r.Top < rects[iT].Top)
            iT = i;
        highRight = std::max(highRight, r.Right);
        lowLeft = std::min(lowLeft, r.Left);
        lowBottom = std::min(lowBottom, r.Bottom);
        highTop = std::max(highTop, r.Top);
    }
    const double xSeparation = rects[iL].Left - rects[iR].Right;
    const double xWidth = highRight - lowLeft;
    const double ySeparation = rects[iB].Bottom - rects[iT].Top;
    const double yHeight = highTop - lowBottom;
    if (ySeparation * xWidth < xSeparation * yHeight && iL != iR) {
        first = iL;
        second = iR;
    } else if (iB == iT) {
        first = static_cast<int>(random() % n);
        second = static_cast<int>(random() % n);
        if (second == first)
            second = (first + 1) % n;
    } else {
        first = iB;
        second = iT;
    }
}

// Splits a full node into two groups: the node keeps group 2, the returned new node holds
// group 1.
TRectTreeNode *TRectTree::Split(TRectTreeNode *node, int level)
{
    constexpr int n = TRectTreeNode::Capacity;
    void *entries[n];
    TModelRect rects[n];
    for (int i = 0; i < n; ++i) {
        entries[i] = node->Entries[i];
        rects[i] = EntryRect(node, i, level);
    }
    int seed1, seed2;
    SplitSeeds(rects, seed1, seed2);

    TRectTreeNode *group1 = NewNode();
    TRectTreeNode *group2 = node;
    group2->Count = 0;
    group1->Entries[group1->Count++] = entries[seed1];
    group2->Entries[group2->Count++] = entries[seed2];
    const TModelRect rect1 = rects[seed1];
    const TModelRect rect2 = rects[seed2];

    std::vector<int> rest;
    for (int i = 0; i < n; ++i)
        if (i != seed1 && i != seed2)
            rest.push_back(i);
    int left = static_cast<int>(rest.size());
    for (auto it = rest.rbegin(); it != rest.rend(); ++it, --left) {
        if (group1->Count + left <= MinEntries || group2->Count + left <= MinEntries) {
            TRectTreeNode *smaller = group1->Count < group2->Count ? group1 : group2;
            for (; it != rest.rend(); ++it)
                smaller->Entries[smaller->Count++] = entries[*it];
            break;
        }
        TRectTreeNode *target =
            Growth(rect1, rects[*it]) >= Growth(rect2, rects[*it]) ? group2 : group1;
        target->Entries[target->Count++] = entries[*it];
    }
    if (level > 1)
        for (int i = 0; i < group1->Count; ++i)
            Child(group1, i)->Parent = group1;
    RecomputeRect(group1, level);
    RecomputeRect(group2, level);
    return group1;
}

template <typename Visit>
bool TRectTree::Walk(TRectTreeNode *node, int level, const TModelRect &rect, int mode,
                     TRectTreeFilter filter, void *filterData, Visit &visit) const
{
    if (level == 1) {
        for (int i = 0; i < node->Count; ++i) {
            void *object = node->Entries[i];
            if (PassesMode(GetObjectRect(object), rect, mode)
                && (!filter || filter(object, filterData)) && visit(object))
                return true;
        }
        return false;
    }
    for (int i = 0; i < node->Count; ++i) {
        TRectTreeNode *child = Child(node, i);
        if (OverlapsOrTouches(child->Rect, rect)
            && Walk(child, level - 1, rect, mode, filter, filterData, visit))
            return true;
    }
    return false;
}

void TRectTree::Search(const TModelRect &Rect, TRectTreeCallback Callback, void *CallbackData,
                       int Mode, TRectTreeFilter Filter, void *FilterData)
{
    if (!Callback)
        return;
    FlushPending();
    if (root->Count == 0 || !OverlapsOrTouches(root->Rect, Rect))
        return;
    auto visit = [&](void *object) {
        Callback(object, CallbackData);
        return false;
    };
    Walk(root, height, Rect, Mode, Filter, FilterData, visit);
}

bool TRectTree::Exists(const TModelRect &Rect, int Mode, TRectTreeFilter Filter,
                       void *FilterData)
{
    FlushPending();
    if (root->Count == 0 || !OverlapsOrTouches(root->Rect, Rect))
        return false;
    auto visit = [](void *) { return true; };
    return Walk(root, height, Rect, Mode, Filter, FilterData, visit);
}

bool TRectTree::ExistsOverlapping(const TModelRect &Rect, bool Inclusive,
                                  TRectTreeFilter Filter, void *FilterData)
{
    return Exists(Rect, Inclusive ? rrOverlapOrTouch : rrOverlapStrict, Filter, FilterData);
}

void TRectTree::FindInRect(const TModelRect &Rect, std::vector<void *> &List, int Mode,
                           TRectTreeFilter Filter, void *FilterData)
{
    Search(
        Rect, [](void *object, void *list) { static_cast<std::vector<void *> *>(list)->push_back(object); },
        &List, Mode, Filter, FilterData);
}

// The leaf holding the object: with a rectangle, only through nodes that overlap or touch it.
TRectTreeNode *TRectTree::FindLeaf(TRectTreeNode *node, int level, void *object,
                                   const TModelRect *rect) const
{
    if (level == 1)
        return IndexOfEntry(node, object) >= 0 ? node : nullptr;
    for (int i = 0; i < node->Count; ++i) {
        TRectTreeNode *child = Child(node, i);
        if (rect && !OverlapsOrTouches(child->Rect, *rect))
            continue;
        if (TRectTreeNode *leaf = FindLeaf(child, level - 1, object, rect))
            return leaf;
    }
    return nullptr;
}

bool TRectTree::Remove(void *Object)
{
    if (ForbidRemove)
        throw Exception(QStringLiteral("Удаление фигур из дерева запрещено"));
    if (!treeSet.Contains(Object))
        return pendingSet.Remove(Object, false);
    treeSet.Remove(Object, false);
    const TModelRect rect = GetObjectRect(Object);
    TRectTreeNode *leaf = OverlapsOrTouches(root->Rect, rect)
                              ? FindLeaf(root, height, Object, &rect)
                              : nullptr;
    if (!leaf)
        leaf = FindLeaf(root, height, Object, nullptr);
    if (!leaf)
        return false;
    DeleteEntry(leaf, IndexOfEntry(leaf, Object));
    CondenseTree(leaf);
    return true;
}

void TRectTree::CondenseTree(TRectTreeNode *leaf)
{
    if (ReinsertOnRemove) {
        CondenseWithReinsertion(leaf);
        return;
    }
    int level = 1;
    for (TRectTreeNode *node = leaf; node; node = node->Parent, ++level)
        RecomputeRect(node, level);
}

void TRectTree::RemoveFromParent(TRectTreeNode *node)
{
    TRectTreeNode *parent = node->Parent;
    const int index = parent ? IndexOfEntry(parent, node) : -1;
    if (index < 0)
        RaiseInternalError();
    DeleteEntry(parent, index);
}

void TRectTree::CondenseWithReinsertion(TRectTreeNode *leaf)
{
    std::vector<std::pair<TRectTreeNode *, int>> orphans;  // subtrees with their own level
    TRectTreeNode *node = leaf;
    int level = 1;
    for (;;) {
        if (node == root) {
            if (root->Count == 1 && height > 1) {
                TRectTreeNode *child = Child(root, 0);
                ReleaseNode(root);
                child->Parent = nullptr;
                root = child;
                --height;
            } else {
                RecomputeRect(root, level);
            }
            break;
        }
        TRectTreeNode *parent = node->Parent;
        if (node->Count >= MinEntries) {
            const TModelRect before = node->Rect;
            RecomputeRect(node, level);
            if (SameDoubleRect(before, node->Rect))
                break;
        } else {
            RemoveFromParent(node);
            for (int i = 0; i < node->Count; ++i) {
                if (level == 1) {
                    treeSet.Remove(node->Entries[i], false);
                    pendingSet.Add(node->Entries[i], false);
                } else {
                    orphans.emplace_back(Child(node, i), level - 1);
                }
            }
            ReleaseNode(node);
        }
        node = parent;
        ++level;
    }
    for (const auto &[subtree, subtreeLevel] : orphans)
        ReinsertSubtree(subtree, subtreeLevel);
}

// Puts a subtree back at its own level; one as tall as the tree gives its children instead.
void TRectTree::ReinsertSubtree(TRectTreeNode *subtree, int level)
{
    if (level >= height) {
        for (int i = 0; i < subtree->Count; ++i) {
            if (level == 1) {
                pendingSet.Add(subtree->Entries[i], false);
                treeSet.Remove(subtree->Entries[i], false);
            } else {
                ReinsertSubtree(Child(subtree, i), level - 1);
            }
        }
        ReleaseNode(subtree);
        return;
    }
    TRectTreeNode *parent = ChooseNode(subtree->Rect, level + 1);
    subtree->Parent = parent;
    parent->Entries[parent->Count++] = subtree;
    InsertEntry(parent, parent->Count - 1, level + 1);
}

TModelRect TPointTree::GetObjectRect(void *Object) const
{
    return PointToRect(GetObjectPoint(Object));
}
