// Packs checked against std::multimap under random insertions and removals: entry order,
// positions, exact and nearest search.
#include "library/core/containers/TypedPacks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <map>
#include <random>
#include <set>
#include <thread>
#include <vector>

namespace {

// Doubles ordered as the double pack orders them: NaNs last, equal to each other.
struct NaNLast
{
    // A multimap needs a strict weak ordering, which plain < breaks once NaNs are among the keys.
    // Here (1, NaN) is true, while (NaN, 1) and (NaN, NaN) are false.
    bool operator()(double a, double b) const
    {
        if (std::isnan(a) || std::isnan(b))
            return !std::isnan(a) && std::isnan(b);
        return a < b;
    }
};

// The mapped values are tags that tell equal keys apart. A multimap keeps equal keys in insertion
// order, which is the order expected of the pack.
template <typename Key>
using Model = std::multimap<Key, void *, std::conditional_t<std::is_same_v<Key, double>, NaNLast,
                                                            std::less<Key>>>;

void *Tag(std::intptr_t id)
{
    return reinterpret_cast<void *>(id);
}

// The key is copied into an untyped buffer, so Key must be the type the pack stores.
template <typename Key>
Key NodeKeyOf(const TCustomPack &pack, const TPackNode *node)
{
    Key key{};
    pack.GetNodeKey(node, &key);
    return key;
}

// NaN differs from itself under ==, so two NaNs are matched explicitly, in line with NaNLast.
template <typename Key>
bool SameKey(Key a, Key b)
{
    if constexpr (std::is_same_v<Key, double>)
        return (std::isnan(a) && std::isnan(b)) || a == b;
    else
        return a == b;
}

// The black height of the subtree under node, after checking that it is a red-black tree whose
// nodes count their subtrees: no red node has a red child and every path to "no node" passes the
// same number of black nodes. "No node" is the pack's own sentinel, which counts nothing.
int CheckedBlackHeight(const TPackNode *node)
{
    // A real node counts at least itself, so a count of 0 marks the sentinel, which adds one black
    // level.
    if (node->SubtreeCount == 0)
        return 1;
    if (node->Red) {
        EXPECT_FALSE(node->Left->Red);
        EXPECT_FALSE(node->Right->Red);
    }
    EXPECT_EQ(node->SubtreeCount, node->Left->SubtreeCount + node->Right->SubtreeCount + 1);
    const int left = CheckedBlackHeight(node->Left);
    EXPECT_EQ(left, CheckedBlackHeight(node->Right));
    // A red node adds nothing and a black one adds 1, so a lone black node gives 2.
    return left + (node->Red ? 0 : 1);
}

void ExpectBalancedTree(const TCustomPack &pack)
{
    const TPackNode *root = pack.FirstNode();
    if (!root)
        return;
    // Climbs from the first node until the parent is the sentinel; the node reached is the root.
    while (root->Parent->SubtreeCount != 0)
        root = root->Parent;
    EXPECT_FALSE(root->Red);
    CheckedBlackHeight(root);
}

template <typename Key>
void ExpectSameEntries(TCustomPack &pack, const Model<Key> &model)
{
    ExpectBalancedTree(pack);
    ASSERT_EQ(pack.Count(), static_cast<int>(model.size()));
    std::vector<void *> ascending;
    pack.Enumerate(nullptr, false, [&](const void *, void *data, void *) {
        ascending.push_back(data);
    });
    std::vector<void *> expected;
    for (const auto &[key, data] : model)
        expected.push_back(data);
    // Compares tags rather than keys, so two equal keys in the wrong order are noticed too.
    ASSERT_EQ(ascending, expected);

    std::vector<void *> descending;
    pack.Enumerate(nullptr, true, [&](const void *, void *data, void *) {
        descending.push_back(data);
    });
    ASSERT_EQ(descending, std::vector<void *>(expected.rbegin(), expected.rend()));

    int index = 0;
    const TPackNode *previous = nullptr;
    // Walks by Successor while NodeAt is asked for the same position, which checks links and
    // positions against each other; previous trails one step behind to check Predecessor.
    const TPackNode *node = pack.FirstNode();
    for (const auto &[key, data] : model) {
        ASSERT_EQ(pack.NodeAt(index), node) << index;
        ASSERT_EQ(pack.DataAt(index), data);
        ASSERT_TRUE(SameKey(NodeKeyOf<Key>(pack, node), key));
        ASSERT_EQ(pack.Predecessor(node), previous);
        previous = node;
        node = pack.Successor(node);
        ++index;
    }
    ASSERT_EQ(node, nullptr);
    // The empty case is split off because NodeAt raises for position -1.
    ASSERT_EQ(pack.LastNode(), model.empty() ? nullptr : pack.NodeAt(pack.Count() - 1));
}

// Exact search, position and nearest search of one key.
template <typename Key>
void ExpectSameSearch(const TCustomPack &pack, const Model<Key> &model, Key key)
{
    // For an absent key the range is empty and both ends stand where the key would go, so upper is
    // the first entry above it.
    const auto [lower, upper] = model.equal_range(key);
    const bool present = lower != upper;
    ASSERT_EQ(pack.ContainsKey(&key), present) << key;

    const int index = pack.IndexOfKey(&key);
    const TPackNode *exact = pack.FindNode(&key, false);
    const TPackNode *nearest = pack.FindNode(&key, true);
    if (present) {
        const int first = static_cast<int>(std::distance(model.begin(), lower));
        const int last = static_cast<int>(std::distance(model.begin(), upper));
        // Among equal keys the search may stop at any of them: for three entries starting at
        // position 3, the answers 3, 4 and 5 all pass.
        ASSERT_GE(index, first) << key;
        ASSERT_LT(index, last) << key;
        ASSERT_NE(exact, nullptr);
        ASSERT_TRUE(SameKey(NodeKeyOf<Key>(pack, exact), key));
        ASSERT_EQ(nearest, exact);
        return;
    }
    ASSERT_EQ(index, -1) << key;
    ASSERT_EQ(exact, nullptr) << key;
    if (model.empty()) {
        ASSERT_EQ(nearest, nullptr);
        return;
    }
    // The answer is the last entry below the key or the first above it, whichever is
    // closer; a tie may go to either, depending on where the search ended.
    ASSERT_NE(nearest, nullptr);
    std::vector<void *> allowed;
    // Among equal neighbours the entry next to the gap is expected: the last of those below or the
    // first of those above.
    if (upper == model.begin()) {
        allowed = {upper->second};
    } else if (upper == model.end()) {
        allowed = {std::prev(upper)->second};
    } else {
        // The distances are taken as doubles because the difference of two 32-bit integers may not
        // fit in 32 bits.
        const double below = std::abs(double(key) - double(std::prev(upper)->first));
        const double above = std::abs(double(upper->first) - double(key));
        // For 9 between 6 and 12 both distances are 3, neither test adds an entry, and the tie
        // below allows both. A distance to a NaN entry makes both comparisons false, so both
        // neighbours are added here.
        if (!(below >= above))
            allowed.push_back(std::prev(upper)->second);
        if (!(above >= below))
            allowed.push_back(upper->second);
        if (allowed.empty())
            allowed = {std::prev(upper)->second, upper->second};
    }
    ASSERT_NE(std::find(allowed.begin(), allowed.end(), nearest->Data), allowed.end()) << key;
}

// Random insertions (with and without duplicates) and every kind of removal, mirrored
// in the model, with the pack compared to the model throughout.
template <typename Key, typename Pack, typename MakeKey>
void RunRandomScript(Pack &pack, unsigned seed, int steps, MakeKey makeKey,
                     const std::vector<Key> &probes)
{
    // The standard fixes the sequence of mt19937, so a failing seed replays the same numbers.
    std::mt19937 random(seed);
    Model<Key> model;
    // Starts at 1 so that no tag equals the null pointer that NodeData gives for a missing node.
    std::intptr_t nextTag = 1;
    for (int step = 0; step < steps; ++step) {
        const Key key = makeKey(random);
        // Four of the eight branches insert and four remove. A removal may find nothing, and
        // branch 5 may take several entries at once.
        switch (random() % 8) {
        case 0:
        case 1:
        case 2: {
            void *data = Tag(nextTag++);
            model.emplace(key, data);
            pack.AddKey(&key, data, true);
            break;
        }
        case 3: {
            void *data = Tag(nextTag++);
            // The model is asked first because a multimap would accept the duplicate that the pack
            // refuses. The tag is used up either way, so tags may skip numbers but do not repeat.
            if (model.find(key) == model.end())
                model.emplace(key, data);
            pack.AddKey(&key, data, false);
            break;
        }
        case 4: {
            // The entry removed is the one that the exact search finds.
            const TPackNode *found = pack.FindNode(&key, false);
            // Read before the removal, since the node must not be used after it.
            void *foundData = TCustomPack::NodeData(found);
            ASSERT_EQ(pack.RemoveKey(&key, false), found != nullptr);
            if (found) {
                const auto [lower, upper] = model.equal_range(key);
                // Finds the entry by its tag, so the model drops the same one of several equal
                // keys as the pack did.
                auto entry = std::find_if(lower, upper, [&](const auto &e) {
                    return e.second == foundData;
                });
                ASSERT_NE(entry, upper);
                model.erase(entry);
            }
            break;
        }
        case 5:
            // Both arguments change their container; the macro evaluates each once, so the two
            // removals stay in step.
            ASSERT_EQ(pack.RemoveKey(&key, true), model.erase(key) > 0);
            break;
        case 6:
            // An empty model has no position to choose, and the modulo below would divide by zero.
            if (!model.empty()) {
                const int index = static_cast<int>(random() % model.size());
                pack.Delete(index);
                model.erase(std::next(model.begin(), index));
            }
            break;
        case 7:
            if (!model.empty()) {
                const int index = static_cast<int>(random() % model.size());
                pack.DeleteNode(pack.NodeAt(index));
                model.erase(std::next(model.begin(), index));
            }
            break;
        }
        // A comparison walks all entries several times, so it runs on every 16th step and once
        // more after the last.
        if (step % 16 == 0 || step == steps - 1) {
            ExpectSameEntries(pack, model);
            for (Key probe : probes)
                ExpectSameSearch(pack, model, probe);
        }
        // A fatal assertion in a helper leaves only that helper, so the script has to stop itself
        // here.
        if (::testing::Test::HasFatalFailure())
            return;
    }
}

std::vector<std::int32_t> IntegerRange(std::int32_t from, std::int32_t to)
{
    std::vector<std::int32_t> keys;
    for (std::int32_t key = from; key <= to; ++key)
        keys.push_back(key);
    return keys;
}

} // namespace

TEST(PackModel, IntegerPackWithManyDuplicatesFollowsMultimap)
{
    for (unsigned seed : {1u, 2u, 3u}) {
        TIntegerPack pack(false);
        // The keys are multiples of 3 from 0 to 117. Probes from -2 to 122 therefore hit keys,
        // gaps and both outer sides, and a tie arises when, say, 9 is missing between 6 and 12.
        RunRandomScript<std::int32_t>(
            pack, seed, 3000, [](std::mt19937 &r) { return std::int32_t(r() % 40) * 3; },
            IntegerRange(-2, 122));
        ASSERT_FALSE(HasFatalFailure()) << "seed " << seed;
    }
}

TEST(PackModel, IntegerPackOverAWideRangeFollowsMultimap)
{
    // The smallest and largest integers give distances that a 32-bit subtraction could not hold.
    std::vector<std::int32_t> probes = {std::numeric_limits<std::int32_t>::min(), -1, 0, 1,
                                        std::numeric_limits<std::int32_t>::max()};
    std::mt19937 probeRandom(7);
    for (int i = 0; i < 60; ++i)
        probes.push_back(std::int32_t(probeRandom()));
    TIntegerPack pack(false);
    // Keys from the full range seldom repeat, so removal by key mostly finds nothing. With four
    // inserting branches against two removing by position, the pack grows to about 4000 * 2 / 8 =
    // 1000 entries.
    RunRandomScript<std::int32_t>(pack, 11, 4000, [](std::mt19937 &r) { return std::int32_t(r()); },
                                  probes);
}

TEST(PackModel, DoublePackWithNaNKeysFollowsMultimapWithNaNsLast)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    TDoublePack pack(false);
    RunRandomScript<double>(
        pack, 5, 3000,
        [&](std::mt19937 &r) {
            // One draw in 20 is NaN and one is minus infinity; the others are halves from 0 to
            // 24.5, so the probes 0.25 and 7.75 can fall midway between two keys.
            const unsigned pick = r() % 20;
            if (pick == 0)
                return nan;
            if (pick == 1)
                return -inf;
            return double(r() % 50) * 0.5;
        },
        {nan, -inf, inf, -1.0, 0.0, 0.25, 3.0, 7.75, 12.5, 24.5, 30.0});
}

// Each pack has its own sentinel, so packs on different threads do not disturb each other.
TEST(PackModel, PacksOnSeparateThreadsStayIndependent)
{
    constexpr int threadCount = 4;
    // Holds int rather than bool, because vector<bool> packs its elements into shared bytes that
    // threads cannot write independently. Each thread writes only its own element.
    std::vector<int> intact(threadCount, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t) {
        // t is captured by value because the loop changes it while the threads run.
        threads.emplace_back([&intact, t] {
            TIntegerPack pack(false);
            std::mt19937 random(100 + t);
            std::multiset<std::int32_t> model;
            for (int step = 0; step < 40000; ++step) {
                const std::int32_t key = std::int32_t(random() % 500);
                if (random() % 2) {
                    pack.Add(key, true);
                    model.insert(key);
                } else if (pack.RemoveKey(&key, false)) {
                    // Erasing by iterator drops one entry, as the pack did; erase(key) would drop
                    // all equal ones.
                    model.erase(model.find(key));
                }
            }
            std::vector<std::int32_t> keys;
            for (int i = 0; i < pack.Count(); ++i)
                keys.push_back(pack.KeyAt(i));
            intact[t] = keys == std::vector<std::int32_t>(model.begin(), model.end());
        });
    }
    // The threads write into intact, so all must end before it is read or destroyed.
    for (std::thread &thread : threads)
        thread.join();
    EXPECT_EQ(intact, std::vector<int>(threadCount, 1));
}
