// Behaviour of the pack core, shown through integer and record packs.
#include "library/core/containers/Object.h"
#include "library/core/containers/TypedPacks.h"

#include "platform/base/Exception.h"
#include "platform/testing/QtPrinters.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

namespace {

const QString BadIndex = QStringLiteral("Недопустимый номер элемента в дереве");
const QString RemovalDuringEnumerate = QStringLiteral(
    "Удаление элементов из дерева невозможно,\rпока выполняется метод Enumerate");
const QString UnpairedEndUpdate = QStringLiteral(
    "Метод EndUpdate нельзя вызывать без\rпредшествующего парного вызова BeginUpdate");

// Returns the message of the Exception the action throws. The fixed text for "nothing thrown"
// makes a missing exception fail the caller's comparison; exceptions of other types pass through.
template <typename Action>
QString MessageOf(Action action)
{
    try {
        action();
    } catch (const Exception &e) {
        return e.Message();
    }
    return QStringLiteral("(no exception)");
}

// Follows the Successor links rather than asking for positions, so a broken link shows up as a
// missing or misplaced key.
std::vector<std::int32_t> KeysOf(const TIntegerPack &pack)
{
    std::vector<std::int32_t> keys;
    for (const TPackNode *node = pack.FirstNode(); node; node = pack.Successor(node))
        keys.push_back(TIntegerPack::NodeKey(node));
    return keys;
}

// Makes a distinct pointer out of a number. It is only compared and points at no object, so it
// belongs in packs that do not own their data.
void *Tag(std::intptr_t id)
{
    return reinterpret_cast<void *>(id);
}

// A data object that records its own destruction.
class Tracked : public TObject
{
public:
    Tracked(std::set<int> &freed, int id) : freed(freed), id(id) {}
    ~Tracked() override { freed.insert(id); }

private:
    // Held by reference, so the set must outlive the objects that report to it.
    std::set<int> &freed;
    int id;
};

// Counts the pack's changes while it lives; a pack that outlives it no longer reports to it.
struct ChangeCounter
{
    int changes = 0;
    TCustomPack *attached = nullptr;
    void Attach(TCustomPack &pack)
    {
        attached = &pack;
        // The handler captures this, so an attached counter must stay where it is: a copy or a
        // move would leave the pack reporting to the old address.
        pack.OnChange = [this](TCustomPack *) { ++changes; };
    }
    ~ChangeCounter()
    {
        // The tests declare the counter after its pack, so it is destroyed first and the pack
        // still exists when its handler is cleared.
        if (attached)
            attached->OnChange = nullptr;
    }
};

} // namespace

TEST(CustomPack, AddingAnExistingKeyWithoutDuplicatesChangesNothing)
{
    TIntegerPack pack(false);
    pack.AddWithData(5, Tag(1), false);
    // Attached after the first addition, so only the refused one could raise the count.
    ChangeCounter counter;
    counter.Attach(pack);
    pack.AddWithData(5, Tag(2), false);
    EXPECT_EQ(pack.Count(), 1);
    EXPECT_EQ(pack.DataOf(5), Tag(1));
    EXPECT_EQ(counter.changes, 0);
}

// The keys 1 and 7 enclose three entries of key 5, so the tags must come out as 8, then 1, 2, 3 as
// inserted, then 9.
TEST(CustomPack, DuplicatesKeepTheirInsertionOrder)
{
    TIntegerPack pack(false);
    pack.AddWithData(7, Tag(9), true);
    for (std::intptr_t tag : {1, 2, 3})
        pack.AddWithData(5, Tag(tag), true);
    pack.AddWithData(1, Tag(8), true);
    std::vector<void *> ascending;
    pack.Enumerate(nullptr, false, [&](const void *, void *data, void *) { ascending.push_back(data); });
    EXPECT_EQ(ascending, (std::vector<void *>{Tag(8), Tag(1), Tag(2), Tag(3), Tag(9)}));
}

// The nearest search ends at a node that depends on the insertion order, and a tie goes
// to that node's neighbour.
TEST(CustomPack, NearestSearchBreaksTiesTowardsTheNeighbourOfWhereItEnded)
{
    // 15 is 5 away from both 10 and 20. Inserted as 10, 20 the search ends at 20 and the tie goes
    // to 10; inserted as 20, 10 it ends at 10 and gives 20. For 16 the distances 6 and 4 decide,
    // whatever the order.
    struct Case { std::vector<std::int32_t> inserted; std::int32_t key; std::int32_t nearest; };
    const Case cases[] = {
        {{10, 20}, 15, 10}, {{20, 10}, 15, 20},
        {{10, 20}, 16, 20}, {{20, 10}, 16, 20},
        {{10, 20}, 5, 10},  {{20, 10}, 5, 10},
        {{10, 20}, 99, 20}, {{10, 20}, 20, 20},
    };
    for (const Case &c : cases) {
        TIntegerPack pack(false);
        for (std::int32_t key : c.inserted)
            pack.Add(key, false);
        EXPECT_EQ(TIntegerPack::NodeKey(pack.Find(c.key, true)), c.nearest)
            << c.inserted[0] << "," << c.inserted[1] << " near " << c.key;
        // An exact search succeeds only for the case whose key, 20, was inserted.
        EXPECT_EQ(pack.Find(c.key, false) != nullptr, c.key == c.nearest);
    }
}

// Null nodes are accepted as well: Successor and NodeData give null and NodeKey gives 0, so the
// result of a failed search can be passed on. A key of 0 from NodeKey therefore does not prove
// that an entry exists.
TEST(CustomPack, EmptyPackFindsNothing)
{
    TIntegerPack pack(false);
    EXPECT_EQ(pack.Find(3, false), nullptr);
    EXPECT_EQ(pack.Find(3, true), nullptr);
    EXPECT_EQ(pack.IndexOf(3), -1);
    EXPECT_EQ(pack.FirstNode(), nullptr);
    EXPECT_EQ(pack.LastNode(), nullptr);
    EXPECT_EQ(pack.Successor(nullptr), nullptr);
    EXPECT_EQ(TIntegerPack::NodeKey(nullptr), 0);
    EXPECT_EQ(TCustomPack::NodeData(nullptr), nullptr);
    EXPECT_EQ(pack.DataOf(3), nullptr);
}

// Positions run from 0 to Count - 1, so with three keys both 3 and -1 lie just outside.
TEST(CustomPack, PositionsOutsideThePackRaiseAndChangeNothing)
{
    TIntegerPack pack(false);
    for (std::int32_t key : {3, 1, 2})
        pack.Add(key, false);
    EXPECT_EQ(MessageOf([&] { pack.NodeAt(3); }), BadIndex);
    EXPECT_EQ(MessageOf([&] { pack.NodeAt(-1); }), BadIndex);
    EXPECT_EQ(MessageOf([&] { pack.DataAt(3); }), BadIndex);
    EXPECT_EQ(MessageOf([&] { pack.KeyAt(-1); }), BadIndex);
    EXPECT_EQ(MessageOf([&] { pack.Delete(3); }), BadIndex);
    EXPECT_EQ(KeysOf(pack), (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(pack.KeyAt(2), 3);
}

TEST(CustomPack, BecomingEmptyReturnsTheArena)
{
    TIntegerPack pack(false);
    for (std::int32_t key = 0; key < 500; ++key)
        pack.Add(key, false);
    // 500 nodes need more than one block, which lets the checks below tell the removal of nodes
    // from the release of the arena.
    EXPECT_GT(pack.Heap().Blocks().size(), 1u);
    // Leaves only the key 499, which is then at position 0 for the Delete below.
    for (std::int32_t key = 0; key < 499; ++key)
        pack.RemoveKey(&key, false);
    EXPECT_GT(pack.Heap().Blocks().size(), 1u) << "removed nodes stay until the pack is empty";
    pack.Delete(0);
    EXPECT_TRUE(pack.Heap().Blocks().empty());
    pack.Add(1, false);
    ASSERT_EQ(pack.Heap().Blocks().size(), 1u);
    pack.Clear();
    EXPECT_TRUE(pack.Heap().Blocks().empty());
}

TEST(CustomPack, RemovalAndClearDuringEnumerationRaise)
{
    TIntegerPack pack(false);
    for (std::int32_t key : {1, 2, 3})
        pack.Add(key, false);
    // Each of the three visited entries tries three kinds of removal, which makes the nine
    // messages expected below.
    std::vector<QString> messages;
    std::vector<std::int32_t> visited;
    pack.Enumerate(nullptr, false, [&](const void *key, void *, void *) {
        visited.push_back(*static_cast<const std::int32_t *>(key));
        messages.push_back(MessageOf([&] { pack.RemoveKey(key, false); }));
        messages.push_back(MessageOf([&] { pack.Delete(0); }));
        messages.push_back(MessageOf([&] { pack.Clear(); }));
    });
    EXPECT_EQ(visited, (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(messages, std::vector<QString>(9, RemovalDuringEnumerate));
    EXPECT_EQ(KeysOf(pack), (std::vector<std::int32_t>{1, 2, 3}));

    // A callback that raises ends the enumeration; removal works again afterwards.
    EXPECT_THROW(pack.Enumerate(nullptr, true, [](const void *, void *, void *) {
        throw Exception(QStringLiteral("stop"));
    }), Exception);
    // Succeeds only if the pack stopped counting itself as enumerating when the exception left
    // Enumerate.
    std::int32_t two = 2;
    EXPECT_TRUE(pack.RemoveKey(&two, false));
    pack.Clear();
    EXPECT_EQ(pack.Count(), 0);
}

// Each key below 30 adds the next three, which lie ahead of the walk and so are still reached: 10
// adds 11 to 13, and 29 adds 31 and 32. Keys already present are refused, so each value from 10 to
// 32 is visited once.
TEST(CustomPack, EnumerationVisitsEntriesAddedOnTheWay)
{
    TIntegerPack pack(false);
    for (std::int32_t key : {10, 20, 30})
        pack.Add(key, false);
    std::vector<std::int32_t> visited;
    pack.Enumerate(nullptr, false, [&](const void *key, void *, void *) {
        const std::int32_t value = *static_cast<const std::int32_t *>(key);
        visited.push_back(value);
        if (value < 30)
            for (std::int32_t more = value + 1; more < value + 4; ++more)
                pack.Add(more, false);
    });
    std::vector<std::int32_t> expected;
    for (std::int32_t key = 10; key <= 32; ++key)
        expected.push_back(key);
    EXPECT_EQ(visited, expected);
}

TEST(CustomPack, OwningPackFreesTheDataOfEveryRemovedEntry)
{
    std::set<int> freed;
    {
        TIntegerPack pack(true);
        // 4 is the root with two children, 2 has two leaves, 6 has one child (7).
        for (int key : {4, 2, 6, 1, 3, 7})
            pack.AddWithData(key, new Tracked(freed, key), false);
        // The names describe the freshly built tree; removing the root first rearranges it. Each
        // removal must free exactly the data of its own key, even when another node takes the
        // place of the removed one.
        const std::int32_t leaf = 1, oneChild = 6, twoChildren = 4;
        pack.RemoveKey(&twoChildren, false);
        EXPECT_EQ(freed, (std::set<int>{4}));
        pack.RemoveKey(&oneChild, false);
        pack.RemoveKey(&leaf, false);
        EXPECT_EQ(freed, (std::set<int>{1, 4, 6}));
        EXPECT_EQ(KeysOf(pack), (std::vector<std::int32_t>{2, 3, 7}));
        // Position 1 of the remaining keys 2, 3, 7 is the key 3.
        pack.Delete(1);
        EXPECT_EQ(freed, (std::set<int>{1, 3, 4, 6}));
    }
    // The pack's destructor freed what was left, 2 and 7.
    EXPECT_EQ(freed, (std::set<int>{1, 2, 3, 4, 6, 7}));
}

TEST(CustomPack, UpdatesNotifyOnceAtTheEnd)
{
    TIntegerPack pack(false);
    ChangeCounter counter;
    counter.Attach(pack);
    // Updates nest: the inner EndUpdate stays silent and the outer one notifies once for both
    // additions.
    pack.BeginUpdate();
    pack.BeginUpdate();
    pack.Add(1, false);
    pack.Add(2, false);
    pack.EndUpdate();
    EXPECT_EQ(counter.changes, 0);
    pack.EndUpdate();
    EXPECT_EQ(counter.changes, 1);

    // A pair with no change between its calls notifies nothing.
    pack.BeginUpdate();
    pack.EndUpdate();
    EXPECT_EQ(counter.changes, 1);

    // Outside an update each change notifies at once, so the count goes from 1 to 3.
    pack.Add(3, false);
    pack.Delete(0);
    EXPECT_EQ(counter.changes, 3);
    EXPECT_EQ(MessageOf([&] { pack.EndUpdate(); }), UnpairedEndUpdate);
}

TEST(CustomPack, RemovingAllEqualKeysNotifiesOnce)
{
    TIntegerPack pack(false);
    for (std::int32_t key : {5, 1, 5, 9, 5})
        pack.Add(key, true);
    ChangeCounter counter;
    counter.Attach(pack);
    const std::int32_t five = 5, absent = 4;
    // Three entries go in one call, yet the handler runs once.
    EXPECT_TRUE(pack.RemoveKey(&five, true));
    EXPECT_EQ(KeysOf(pack), (std::vector<std::int32_t>{1, 9}));
    EXPECT_EQ(counter.changes, 1);
    EXPECT_FALSE(pack.RemoveKey(&absent, true));
    EXPECT_EQ(counter.changes, 1);

    // Clearing an empty pack notifies nothing.
    pack.Clear();
    pack.Clear();
    // One notification came from the removal of the 5s and one from the first Clear.
    EXPECT_EQ(counter.changes, 2);
}

// Nodes are aligned for any C++ type whatever the key size, so a record key may be read
// in place as the record it is.
TEST(CustomPack, NodesAreAlignedWhateverTheKeySize)
{
    // The arena packs allocations byte after byte, so node sizes left unrounded for keys of 1, 5
    // or 13 bytes would misalign the nodes that follow.
    for (int recordSize : {1, 3, 5, 13, 40}) {
        TRecordPack pack(recordSize);
        std::vector<unsigned char> record(recordSize);
        for (int i = 0; i < 400; ++i) {
            // The low byte goes first and the high byte last: 300 is stored as 44 and 1. In a
            // record of one byte the second write replaces the first, leaving only the keys 0 and
            // 1, so duplicates have to be allowed.
            record[0] = static_cast<unsigned char>(i);
            record[recordSize - 1] = static_cast<unsigned char>(i / 256);
            pack.Add(record.data(), true);
        }
        for (const TPackNode *node = pack.FirstNode(); node; node = pack.Successor(node)) {
            ASSERT_EQ(reinterpret_cast<std::uintptr_t>(node) % alignof(std::max_align_t), 0u);
            ASSERT_EQ(reinterpret_cast<std::uintptr_t>(node->Key()) % alignof(std::max_align_t),
                      0u);
        }
    }
}

// A key operation that raises part way down leaves the pack as it was: the entries that the
// descent had already counted the new one in still give every key its position.
TEST(CustomPack, AnAdditionThatRaisesLeavesThePositionsAsTheyWere)
{
    // Comparing 0 with the leftmost key fails, deep in the tree, after its ancestors were passed.
    TRecordPack pack(sizeof(std::int32_t), [](const void *key1, const void *key2) {
        std::int32_t a, b;
        std::memcpy(&a, key1, sizeof a);
        std::memcpy(&b, key2, sizeof b);
        // Raises for one pair only, so building the tree from 1 to 15 does not trigger it and
        // adding 0 does.
        if (a == 0 && b == 1)
            throw Exception(QStringLiteral("compare failed"));
        return int(a > b) - int(a < b);
    });
    for (std::int32_t key = 1; key <= 15; ++key)
        pack.Add(&key, false);
    const std::int32_t first = 0;
    EXPECT_THROW(pack.Add(&first, false), Exception);
    ASSERT_EQ(pack.Count(), 15);
    // A subtree count left one too high would shift the positions of the keys after it; the key 8,
    // for instance, must still give 7.
    for (std::int32_t key = 1; key <= 15; ++key)
        EXPECT_EQ(pack.IndexOfKey(&key), key - 1) << key;
}
