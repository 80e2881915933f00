#include "library/geometry/spatial/RectTree.h"

#include "library/core/geometry/DoubleRects.h"
#include "platform/base/Exception.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

namespace {

struct Box
{
    TModelRect Rect;
};

class BoxTree : public TRectTree
{
public:
    TModelRect GetObjectRect(void *Object) const override { return static_cast<Box *>(Object)->Rect; }
};

std::vector<void *> Found(BoxTree &tree, const TModelRect &rect, int mode)
{
    std::vector<void *> list;
    tree.FindInRect(rect, list, mode);
    std::sort(list.begin(), list.end());
    return list;
}

// Every node holds at most 15 entries, knows its parent and bounds its entries; every object
// in the tree sits in exactly one leaf.
void CheckStructure(const BoxTree &tree, const TRectTreeNode *node, int level,
                    std::multiset<void *> &objects)
{
    ASSERT_LE(node->Count, 15);
    for (int i = 0; i < node->Count; ++i) {
        const TModelRect entry = level == 1
                                     ? tree.GetObjectRect(node->Entries[i])
                                     : static_cast<const TRectTreeNode *>(node->Entries[i])->Rect;
        EXPECT_TRUE(DoubleRectInRect(entry, node->Rect, rrInsideInclusive));
        if (level == 1) {
            objects.insert(node->Entries[i]);
        } else {
            auto *child = static_cast<const TRectTreeNode *>(node->Entries[i]);
            ASSERT_EQ(child->Parent, node);
            CheckStructure(tree, child, level - 1, objects);
        }
    }
}

}  // namespace

TEST(RectTree, EdgeCases)
{
    BoxTree tree;
    Box a{DoubleRect(0, 0, 1, 1)};
    Box touching{DoubleRect(1, 0, 2, 1)};

    // An empty tree finds nothing.
    EXPECT_TRUE(Found(tree, DoubleRect(-10, -10, 10, 10), 3).empty());
    EXPECT_FALSE(tree.Exists(DoubleRect(-10, -10, 10, 10), 3));

    // Add only queues; the first search inserts.
    EXPECT_TRUE(tree.Add(&a, 0));
    EXPECT_EQ(tree.TreeCount(), 0);
    EXPECT_EQ(tree.PendingCount(), 1);
    EXPECT_EQ(Found(tree, DoubleRect(-1, -1, 2, 2), 0), std::vector<void *>{&a});
    EXPECT_EQ(tree.TreeCount(), 1);
    EXPECT_EQ(tree.PendingCount(), 0);

    // A touching rectangle is refused by check 2, accepted by check 1; the same object twice
    // is refused.
    EXPECT_FALSE(tree.Add(&touching, 2));
    EXPECT_TRUE(tree.Add(&touching, 1));
    EXPECT_FALSE(tree.Add(&a, 0));

    // Mode 1 does not find an equal rectangle, mode 0 does; mode 2 ignores touching.
    EXPECT_EQ(Found(tree, a.Rect, 1), std::vector<void *>{});
    EXPECT_EQ(Found(tree, a.Rect, 0), std::vector<void *>{&a});
    EXPECT_EQ(Found(tree, DoubleRect(2, 0, 3, 1), 2), std::vector<void *>{});
    EXPECT_EQ(Found(tree, DoubleRect(2, 0, 3, 1), 3), std::vector<void *>{&touching});

    // Removing a never-added object fails; a pending one leaves without touching the tree.
    Box stranger{DoubleRect(5, 5, 6, 6)};
    EXPECT_FALSE(tree.Remove(&stranger));
    EXPECT_TRUE(tree.Add(&stranger, 0));
    const int inTree = tree.TreeCount();
    EXPECT_TRUE(tree.Remove(&stranger));
    EXPECT_EQ(tree.TreeCount(), inTree);
    EXPECT_EQ(tree.PendingCount(), 0);

    tree.ForbidRemove = true;
    EXPECT_THROW(tree.Remove(&a), Exception);
}

TEST(RectTree, SixteenObjectsSplitIntoTwoLeavesUnderANewRoot)
{
    BoxTree tree;
    std::vector<Box> boxes;
    for (int i = 0; i < 16; ++i)
        boxes.push_back({DoubleRect(i * 2, 0, i * 2 + 1, 1)});
    for (Box &box : boxes)
        tree.Add(&box, 0);
    tree.FlushPending();
    ASSERT_EQ(tree.Height(), 2);
    ASSERT_EQ(tree.Root()->Count, 2);
    for (int i = 0; i < 2; ++i)
        EXPECT_GE(static_cast<const TRectTreeNode *>(tree.Root()->Entries[i])->Count, 7);
}

TEST(RectTree, DegenerateSplitIsReproducibleFromTheSeed)
{
    // Sixteen equal rectangles leave no choice but random seeds.
    auto leafSizes = [](unsigned seed) {
        BoxTree tree;
        tree.Random().seed(seed);
        std::vector<Box> boxes(16, Box{DoubleRect(0, 0, 1, 1)});
        for (Box &box : boxes)
            tree.Add(&box, 0);
        tree.FlushPending();
        EXPECT_EQ(Found(tree, DoubleRect(0, 0, 1, 1), 0).size(), 16u);
        return std::make_pair(static_cast<const TRectTreeNode *>(tree.Root()->Entries[0])->Count,
                              static_cast<const TRectTreeNode *>(tree.Root()->Entries[1])->Count);
    };
    EXPECT_EQ(leafSizes(7), leafSizes(7));
}

class RectTreeAgainstBruteForce : public testing::TestWithParam<bool>
{
};

TEST_P(RectTreeAgainstBruteForce, AllModesUnderInterleavedAddsAndRemoves)
{
    BoxTree tree;
    tree.ReinsertOnRemove = GetParam();
    std::mt19937 random(12345);
    std::uniform_real_distribution<double> coordinate(0, 100), size(0, 8);
    std::vector<Box> boxes(600);
    for (Box &box : boxes) {
        const double x = coordinate(random), y = coordinate(random);
        // Some rectangles are points and some share edges, so modes 0-3 all differ.
        const double w = random() % 5 == 0 ? 0 : std::floor(size(random));
        const double h = random() % 5 == 0 ? 0 : std::floor(size(random));
        box.Rect = DoubleRect(std::floor(x), std::floor(y), std::floor(x) + w, std::floor(y) + h);
    }
    std::set<void *> present;
    for (int step = 0; step < 1500; ++step) {
        Box *box = &boxes[random() % boxes.size()];
        if (present.count(box) && random() % 3 == 0) {
            EXPECT_TRUE(tree.Remove(box));
            present.erase(box);
        } else if (!present.count(box)) {
            EXPECT_TRUE(tree.Add(box, 0));
            present.insert(box);
        }
        std::multiset<void *> structureOnly;
        CheckStructure(tree, tree.Root(), tree.Height(), structureOnly);
        if (step % 25 != 0)
            continue;
        const double x = std::floor(coordinate(random)), y = std::floor(coordinate(random));
        const TModelRect query = DoubleRect(x, y, x + 20, y + 20);
        for (int mode = 0; mode <= 3; ++mode) {
            std::vector<void *> expected;
            for (void *object : present)
                if (DoubleRectInRect(static_cast<Box *>(object)->Rect, query, mode))
                    expected.push_back(object);
            std::sort(expected.begin(), expected.end());
            ASSERT_EQ(Found(tree, query, mode), expected) << "step " << step << " mode " << mode;
            EXPECT_EQ(tree.Exists(query, mode), !expected.empty());
        }
        std::multiset<void *> inLeaves;
        CheckStructure(tree, tree.Root(), tree.Height(), inLeaves);
        EXPECT_EQ(inLeaves, std::multiset<void *>(present.begin(), present.end()));
    }
}

INSTANTIATE_TEST_SUITE_P(ReinsertOnRemove, RectTreeAgainstBruteForce, testing::Bool());

TEST(RectTree, AMovedObjectIsStillRemoved)
{
    BoxTree tree;
    std::vector<Box> boxes(40);
    for (int i = 0; i < 40; ++i) {
        boxes[i].Rect = DoubleRect(i, i, i + 1, i + 1);
        tree.Add(&boxes[i], 0);
    }
    tree.FlushPending();
    boxes[3].Rect = DoubleRect(500, 500, 501, 501);
    EXPECT_TRUE(tree.Remove(&boxes[3]));
    EXPECT_EQ(tree.TreeCount(), 39);
    EXPECT_TRUE(Found(tree, DoubleRect(3, 3, 4, 4), 0).empty());
}
