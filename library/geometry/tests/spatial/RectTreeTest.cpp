/*
 * Checks the rectangle tree and the point tree built on it. The trees store untyped pointers and
 * learn an object's place through a virtual method, so the small subclasses here supply rectangles
 * or points. Add only queues an object, and a search or FlushPending inserts it; tests that look
 * at nodes must therefore flush or search first. Results are compared with hand-made lists, with
 * the structure of the nodes and with a plain loop over the objects present. The objects belong to
 * the tests and have to keep their addresses while the tree holds them.
 */
#include "library/geometry/spatial/PointTree.h"
#include "library/geometry/spatial/RectTree.h"

#include "library/core/geometry/DoubleRects.h"
#include "platform/base/Exception.h"
#include "platform/testing/QtPrinters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <random>
#include <set>

namespace {

// Objects are boxes that carry their rectangle (Left, Top, Right, Bottom, y up).
struct Box
{
    TModelRect Rect;
};

class BoxTree : public TRectTree
{
public:
    // The pointer handed back is the one given to Add, so the cast holds as long as nothing but
    // boxes is added.
    TModelRect GetObjectRect(void *object) override { return static_cast<Box *>(object)->Rect; }
};

// Takes left, bottom, right, top and reorders them into the structure's left, top, right, bottom.
TModelRect Rect(double left, double bottom, double right, double top)
{
    return {left, top, right, bottom};
}

// Sorts by address, because the order in which the tree reports objects depends on its structure.
// The search also inserts whatever is pending.
std::vector<void *> Found(BoxTree &tree, const TModelRect &rect, int mode)
{
    std::vector<void *> found;
    tree.FindInRect(rect, found, mode);
    std::sort(found.begin(), found.end());
    return found;
}

bool Contains(const TModelRect &outer, const TModelRect &inner)
{
    return outer.Left <= inner.Left && outer.Right >= inner.Right && outer.Bottom <= inner.Bottom
           && outer.Top >= inner.Top;
}

// Every node holds at most 15 entries, bounds its entries and is its children's parent; all
// leaves lie at level 1. Returns the number of objects below the node.
int CheckNode(BoxTree &tree, const TRectTreeNode *node, int level)
{
    EXPECT_LE(node->Count, RectTreeCapacity - 1);
    int objects = 0;
    for (int i = 0; i < node->Count; ++i) {
        if (level == 1) {
            // The leaf keeps a copy of the object's rectangle; the two agree only while no object
            // has moved since it was inserted.
            EXPECT_TRUE(SameDoubleRect(node->EntryRects[i], tree.GetObjectRect(node->Entries[i])));
            EXPECT_TRUE(Contains(node->Rect, node->EntryRects[i]));
            ++objects;
            continue;
        }
        const auto *child = static_cast<const TRectTreeNode *>(node->Entries[i]);
        EXPECT_EQ(child->Parent, node);
        EXPECT_TRUE(SameDoubleRect(node->EntryRects[i], child->Rect));
        // A child without entries has nothing to bound, so containment is not asked of it.
        if (child->Count > 0)
            EXPECT_TRUE(Contains(node->Rect, child->Rect));
        // Levels count down to 1 at the leaves, so the caller has to pass the tree's height for
        // the root.
        objects += CheckNode(tree, child, level - 1);
    }
    return objects;
}

} // namespace

TEST(RectTree, EdgeCases)
{
    // The first two boxes share the edge x = 10, which separates the modes that count touching
    // from those that do not.
    Box a{Rect(0, 0, 10, 10)}, touching{Rect(10, 0, 20, 10)}, never{Rect(50, 50, 60, 60)};
    BoxTree tree;

    // An empty tree finds nothing.
    int calls = 0;
    tree.Search(Rect(-100, -100, 100, 100), [&](void *, void *) { ++calls; }, nullptr, rtmTouch);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(tree.Exists(Rect(-100, -100, 100, 100), rtmTouch));

    // Adding only queues; a search inserts.
    EXPECT_TRUE(tree.Add(&a, 0));
    EXPECT_EQ(tree.TreeCount(), 0);
    EXPECT_TRUE(tree.IsPending(&a));
    // This search moves the queued box into the tree, as the next check confirms.
    EXPECT_EQ(Found(tree, Rect(-1, -1, 11, 11), rtmInside), std::vector<void *>{&a});
    EXPECT_TRUE(tree.InTree(&a));
    EXPECT_FALSE(tree.Add(&a, 0)) << "already in the tree";

    // A touching box is refused by check mode 2, accepted by mode 1.
    EXPECT_FALSE(tree.Add(&touching, 2));
    EXPECT_TRUE(tree.Add(&touching, 1));

    // Mode 1 leaves out an object whose rectangle equals the asked one; mode 0 finds it.
    EXPECT_TRUE(Found(tree, a.Rect, rtmStrictlyInside).empty());
    EXPECT_EQ(Found(tree, a.Rect, rtmInside), std::vector<void *>{&a});
    EXPECT_EQ(Found(tree, Rect(10, 5, 10, 5), rtmOverlap), std::vector<void *>{});
    // The point (10, 5) lies on the common edge, so both boxes touch it while neither overlaps it.
    EXPECT_EQ(Found(tree, Rect(10, 5, 10, 5), rtmTouch).size(), 2u);
    EXPECT_EQ(Found(tree, Rect(10, 5, 10, 5), 7).size(), 2u) << "any other mode touches";
    EXPECT_TRUE(tree.ExistsOverlapping(Rect(9, 9, 9.5, 9.5), false));
    // The window meets the second box in the corner (20, 10) alone; the flag decides whether that
    // counts.
    EXPECT_FALSE(tree.ExistsOverlapping(Rect(20, 10, 30, 30), false));
    EXPECT_TRUE(tree.ExistsOverlapping(Rect(20, 10, 30, 30), true));

    // A filter takes part in searches.
    const TRectTreeFilter onlyA = [&](void *object, void *) { return object == &a; };
    std::vector<void *> filtered;
    tree.FindInRect(Rect(-100, -100, 100, 100), filtered, rtmTouch, onlyA);
    EXPECT_EQ(filtered, std::vector<void *>{&a});

    // Removing: never added, pending, in the tree.
    EXPECT_FALSE(tree.Remove(&never));
    Box pending{Rect(30, 30, 31, 31)};
    tree.Add(&pending, 0);
    // The count covers inserted objects only, so taking a queued one back must leave it unchanged.
    const int inTree = tree.TreeCount();
    EXPECT_TRUE(tree.Remove(&pending));
    EXPECT_EQ(tree.TreeCount(), inTree);
    EXPECT_FALSE(tree.IsPending(&pending));
    EXPECT_TRUE(tree.Remove(&a));
    EXPECT_FALSE(tree.Exists(a.Rect, rtmInside));

    // From here on Remove raises instead of returning false, even for an object that is present.
    tree.ForbidRemove = true;
    try {
        tree.Remove(&touching);
        FAIL();
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Удаление фигур из дерева запрещено"));
    }
}

TEST(RectTree, SixteenObjectsSplitTheLeafUnderANewRoot)
{
    // A deque, because its push_back leaves earlier elements where they are; the tree holds
    // pointers to them.
    std::deque<Box> boxes;
    BoxTree tree;
    for (int i = 0; i < 16; ++i) {
        boxes.push_back({Rect(i * 10, 0, i * 10 + 5, 5)});
        tree.Add(&boxes.back(), 0);
    }
    tree.FlushPending();
    // A node holds at most 15 entries, so the sixteenth splits the single leaf and puts a new root
    // above the halves.
    ASSERT_EQ(tree.Height(), 2);
    const TRectTreeNode *root = tree.Root();
    ASSERT_EQ(root->Count, 2);
    // The split must also be balanced: neither leaf may fall below the minimum fill.
    for (int i = 0; i < 2; ++i)
        EXPECT_GE(static_cast<const TRectTreeNode *>(root->Entries[i])->Count, RectTreeMinimum);
    EXPECT_EQ(CheckNode(tree, root, 2), 16);
    // The split follows x: the leaves do not overlap.
    const auto *first = static_cast<const TRectTreeNode *>(root->Entries[0]);
    const auto *second = static_cast<const TRectTreeNode *>(root->Entries[1]);
    EXPECT_FALSE(DoubleRectsIntersect(first->Rect, second->Rect, true));
}

TEST(RectTree, ADegenerateSplitIsReproducibleFromTheSeed)
{
    // Sixteen equal rectangles leave no direction to split along: the seeds are drawn.
    std::deque<Box> boxes(16, Box{Rect(1, 1, 2, 2)});
    // Returns the entries of the leaves in order, not just their counts, so equal results mean the
    // same division of the same boxes.
    auto leafCounts = [&](std::uint32_t seed) {
        BoxTree tree;
        // Seeding comes before the insertion, since the random draws happen during the split.
        tree.SeedRandom(seed);
        for (Box &box : boxes)
            tree.Add(&box, 0);
        tree.FlushPending();
        EXPECT_EQ(CheckNode(tree, tree.Root(), tree.Height()), 16);
        std::vector<std::vector<void *>> leaves;
        // With sixteen objects the root's children are leaves, so their entries are the boxes
        // themselves.
        for (int i = 0; i < tree.Root()->Count; ++i) {
            const auto *leaf = static_cast<const TRectTreeNode *>(tree.Root()->Entries[i]);
            leaves.emplace_back(leaf->Entries, leaf->Entries + leaf->Count);
        }
        return leaves;
    };
    const auto once = leafCounts(42);
    EXPECT_EQ(once.size(), 2u);
    EXPECT_EQ(leafCounts(42), once);
}

TEST(RectTree, AgreesWithBruteForceUnderAddsAndRemovals)
{
    for (bool reinsert : {false, true}) {
        // Fixed seeds make a failing step repeatable; each removal strategy gets its own sequence.
        std::mt19937 random(reinsert ? 7 : 3);
        std::uniform_real_distribution<double> coordinate(0, 1000);
        std::uniform_real_distribution<double> size(0, 40);
        std::deque<Box> boxes;
        for (int i = 0; i < 600; ++i) {
            // Rounding to whole numbers makes shared edges and equal coordinates likely, which is
            // where the search modes differ.
            const double x = std::round(coordinate(random)), y = std::round(coordinate(random));
            boxes.push_back({Rect(x, y, x + std::round(size(random)), y + std::round(size(random)))});
        }
        BoxTree tree;
        tree.ReinsertOnRemove = reinsert;
        std::set<Box *> present;
        std::uniform_int_distribution<std::size_t> pick(0, boxes.size() - 1);
        for (int step = 0; step < 1500; ++step) {
            Box *box = &boxes[pick(random)];
            // Every third step removes a present object; the other steps add one, as does a third
            // step that finds nothing to remove.
            if (step % 3 == 2 && !present.empty()) {
                auto it = present.begin();
                std::advance(it, std::ptrdiff_t(pick(random) % present.size()));
                EXPECT_TRUE(tree.Remove(*it));
                // The set changes only when the tree has accepted the change, so it mirrors the
                // tree's content. An Add of a box already present answers false and is skipped.
                present.erase(it);
            } else if (tree.Add(box, 0)) {
                present.insert(box);
            }
            const double x = std::round(coordinate(random)), y = std::round(coordinate(random));
            const TModelRect window = Rect(x, y, x + 150, y + 150);
            for (int mode = 0; mode < 4; ++mode) {
                std::vector<void *> expected;
                for (Box *b : present)
                    if (DoubleRectInRect(b->Rect, window, mode))
                        expected.push_back(b);
                std::sort(expected.begin(), expected.end());
                ASSERT_EQ(Found(tree, window, mode), expected)
                    << "mode " << mode << " step " << step << " reinsert " << reinsert;
            }
            // The searches above have inserted the pending objects, so the count in the tree must
            // equal the size of the set.
            ASSERT_EQ(CheckNode(tree, tree.Root(), tree.Height()), tree.TreeCount());
            ASSERT_EQ(tree.TreeCount(), int(present.size()));
        }
    }
}

TEST(RectTree, AMovedObjectIsSearchedAtItsOldPlaceUntilAddedAgain)
{
    std::deque<Box> boxes;
    for (int i = 0; i < 40; ++i)
        boxes.push_back({Rect(i * 10, 0, i * 10 + 5, 5)});
    BoxTree tree;
    for (Box &box : boxes)
        tree.Add(&box, 0);
    tree.FlushPending();
    Box &moved = boxes[3];
    const TModelRect oldPlace = moved.Rect;
    // The tree is not told of the move and keeps the rectangle copied at insertion, so searches go
    // by the old place.
    moved.Rect = Rect(1000, 1000, 1005, 1005);
    EXPECT_EQ(Found(tree, oldPlace, rtmInside), std::vector<void *>{&moved});
    EXPECT_TRUE(Found(tree, moved.Rect, rtmTouch).empty());

    // Removal has to succeed although the object now reports a rectangle far from the leaf that
    // holds it.
    EXPECT_TRUE(tree.Remove(&moved));
    EXPECT_TRUE(tree.Add(&moved, 0));
    // Added again, the box is read afresh: it is gone from 30 to 35 and found at 1000.
    EXPECT_TRUE(Found(tree, oldPlace, rtmInside).empty());
    EXPECT_EQ(Found(tree, moved.Rect, rtmTouch), std::vector<void *>{&moved});
}

namespace {

// The object is the point itself; the base class makes the rectangle the tree needs from it.
class Points : public TPointTree
{
public:
    TModelPoint GetObjectPoint(void *object) override { return *static_cast<TModelPoint *>(object); }
};

} // namespace

TEST(PointTree, ObjectsArePoints)
{
    TModelPoint p{5, 5}, q{20, 20};
    Points tree;
    tree.Add(&p, 0);
    tree.Add(&q, 0);
    std::vector<void *> found;
    tree.FindInRect(Rect(0, 0, 10, 10), found, rtmInside);
    EXPECT_EQ(found, std::vector<void *>{&p});
    // A point becomes a rectangle with equal opposite sides, so the rectangle searches work on it
    // unchanged.
    EXPECT_TRUE(SameDoubleRect(tree.GetObjectRect(&q), Rect(20, 20, 20, 20)));
}
