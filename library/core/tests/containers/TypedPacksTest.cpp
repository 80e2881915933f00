/*
 * Checks the packs specialised by key type: integers, doubles, pointers, objects and fixed-size
 * records. The tests concentrate on the ordering of awkward keys, nearest search, the treatment of
 * equal keys and the ownership of objects. Ownership is observed through objects that write their
 * id into a set when destroyed, so a test can compare what has been freed with what has been
 * removed.
 */
#include "library/core/containers/Object.h"
#include "library/core/containers/TypedPacks.h"

#include "platform/base/Exception.h"
#include "platform/testing/QtPrinters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <set>
#include <vector>

namespace {

// Reports its destruction by inserting its id into a set that it only refers to. The set must
// therefore outlive the object, which is why the tests declare the sets before the packs and
// objects.
class Tracked : public TObject
{
public:
    Tracked(std::set<int> &freed, int id) : freed(freed), id(id) {}
    ~Tracked() override { freed.insert(id); }
    int Id() const { return id; }

private:
    std::set<int> &freed;
    int id;
};

// Objects ordered by their id, as packs of figures order their objects by their own rule.
class TrackedPack : public TObjectPack
{
public:
    using TObjectPack::TObjectPack;

protected:
    // The casts require every object in the pack to be a Tracked. Two objects with the same id are
    // equal keys here even though their addresses differ. Plain subtraction is enough for the
    // small ids used.
    int CompareObjects(const TObject *O1, const TObject *O2) const override
    {
        return static_cast<const Tracked *>(O1)->Id() - static_cast<const Tracked *>(O2)->Id();
    }
};

} // namespace

TEST(IntegerPack, OrdersNegativeKeysFirstAndMeasuresDistanceWithoutOverflow)
{
    TIntegerPack pack(false);
    const std::int32_t lowest = std::numeric_limits<std::int32_t>::min();
    const std::int32_t highest = std::numeric_limits<std::int32_t>::max();
    // The sorted order is lowest, -1, 0, highest. The span between the two ends does not fit into
    // 32 bits, so a distance computed in the key's own type could overflow.
    for (std::int32_t key : {0, highest, -1, lowest})
        pack.Add(key, false);
    EXPECT_EQ(pack.KeyAt(0), lowest);
    EXPECT_EQ(pack.KeyAt(3), highest);
    EXPECT_EQ(pack.IndexOf(-1), 1);
    EXPECT_EQ(TIntegerPack::NodeKey(pack.Find(1, true)), 0);
    EXPECT_EQ(TIntegerPack::NodeKey(pack.Find(highest - 5, true)), highest);
    // The sought key is -1073741825. It lies 1073741823 from the lowest key and 1073741824 from
    // -1, so the lowest wins by one.
    EXPECT_EQ(TIntegerPack::NodeKey(pack.Find(lowest / 2 - 1, true)), lowest);
}

TEST(DoublePack, SortsNaNKeysLastAndFindsThem)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    TDoublePack pack(false);
    // NaN does not equal itself under the == operator, so the pack needs its own rule to order and
    // find it. The last argument admits the second NaN, which that rule treats as a duplicate.
    for (double key : {2.0, nan, -1.0, nan, 0.5})
        pack.Add(key, nullptr, true);
    std::vector<double> keys;
    pack.Enumerate([&](double key, void *, void *) { keys.push_back(key); }, nullptr, false);
    ASSERT_EQ(keys.size(), 5u);
    EXPECT_EQ(keys[0], -1.0);
    EXPECT_EQ(keys[2], 2.0);
    EXPECT_TRUE(std::isnan(keys[3]) && std::isnan(keys[4]));
    // Either of the two NaN entries, at index 3 or 4, is a correct answer.
    EXPECT_EQ(pack.IndexOfKey(&nan) >= 3, true);
    // Removes both NaN entries at once, taking the count from five to three.
    EXPECT_TRUE(pack.RemoveKey(&nan, true));
    EXPECT_EQ(pack.Count(), 3);

    // Nearest search for a NaN among numbers keeps the node where the search ended.
    double key = 0;
    // Only -1.0, 0.5 and 2.0 are left and NaN sorts after them, so the search ends at the largest
    // number.
    pack.GetNodeKey(pack.FindNode(&nan, true), &key);
    EXPECT_EQ(key, 2.0);
}

TEST(DoublePack, EnumeratesWithUserDataInEitherDirection)
{
    TDoublePack pack(false);
    int tag = 0;
    for (double key : {0.25, -3.5, 8.0})
        pack.Add(key, &tag, false);
    std::vector<double> keys;
    int user = 0;
    // The callback receives the entry's own data first and the pointer given to this enumeration
    // second; different addresses are used so that swapping them would show.
    pack.Enumerate([&](double key, void *data, void *userData) {
        EXPECT_EQ(data, &tag);
        EXPECT_EQ(userData, &user);
        keys.push_back(key);
    }, &user, true);
    EXPECT_EQ(keys, (std::vector<double>{8.0, 0.25, -3.5}));
    // An empty callback must be tolerated; the check is that this call returns without an
    // exception.
    pack.Enumerate(TDoubleEnumerateCallback(), nullptr, false);
}

TEST(PointerPack, KeepsAddressesInOrder)
{
    char buffer[4];
    TPointerPack pack(false);
    // Index 0 comes twice and duplicates are not allowed, so four entries remain. Each address
    // carries the mirrored one as data: the first entry, &buffer[0], has &buffer[3].
    for (int i : {2, 0, 3, 1, 0})
        pack.AddWithData(&buffer[i], &buffer[3 - i], false);
    EXPECT_EQ(pack.Count(), 4);
    std::vector<void *> descending;
    pack.Enumerate(true, [&](void *p) { descending.push_back(p); });
    EXPECT_EQ(descending, (std::vector<void *>{&buffer[3], &buffer[2], &buffer[1], &buffer[0]}));
    EXPECT_EQ(pack.DataAt(0), &buffer[3]);
    EXPECT_TRUE(pack.Remove(&buffer[1], false));
    EXPECT_FALSE(pack.Contains(&buffer[1]));
    EXPECT_FALSE(pack.Remove(&buffer[1], false));
}

TEST(ObjectPack, OwningKeysRemovesOneEntryAndFreesItsObject)
{
    std::set<int> freed;
    std::set<int> freedTwins;
    {
        // The pack owns its keys. Both objects have id 1 and so are equal keys, and each reports
        // to its own set to show which of them was freed.
        TrackedPack pack(true, false);
        auto *object = new Tracked(freed, 1);
        auto *twin = new Tracked(freedTwins, 1);
        pack.Add(object, true);
        pack.Add(twin, true);
        // Although the keys are equal and the second argument is true, only the entry of this very
        // object may go. Taking the twin's entry as well would free an object its caller did not
        // name.
        EXPECT_TRUE(pack.Remove(object, true));
        EXPECT_EQ(pack.Count(), 1);
        EXPECT_EQ(freed, (std::set<int>{1}));
        EXPECT_EQ(pack.ObjectAt(0), twin);
        EXPECT_TRUE(freedTwins.empty());
    }
    // The twin was still in the pack at the end of the block, so the pack's destructor freed it.
    EXPECT_EQ(freedTwins, (std::set<int>{1}));
}

TEST(ObjectPack, NotOwningKeysRemovesEveryEqualEntry)
{
    std::set<int> freed;
    TObjectPack pack(false, false);
    Tracked object(freed, 1);
    pack.Add(&object, true);
    pack.Add(&object, true);
    // With no ownership the same argument removes both entries, and the object, which lives on the
    // stack, must not be deleted.
    EXPECT_TRUE(pack.Remove(&object, true));
    EXPECT_EQ(pack.Count(), 0);
    EXPECT_TRUE(freed.empty());
}

// Removing an entry whose node has two children moves the next entry into that node: the
// removed key object is freed and the moved one survives until its own removal.
TEST(ObjectPack, OwnedKeysAndDataAreFreedExactlyWithTheirEntries)
{
    std::set<int> freedKeys;
    std::set<int> freedData;
    std::vector<Tracked *> keys;
    {
        TObjectPack pack(true, true);
        for (int i = 0; i < 7; ++i) {
            keys.push_back(new Tracked(freedKeys, i));
            pack.AddWithData(keys.back(), new Tracked(freedData, i), false);
        }
        const int order[] = {3, 0, 5, 1};
        std::set<int> removed;
        for (int id : order) {
            TPackNode *node = nullptr;
            // The node is searched for again before each removal, because an earlier removal may
            // have moved the entry to another node. Comparing addresses finds the exact object
            // without using the ordering.
            for (TPackNode *n = pack.FirstNode(); n; n = pack.Successor(n))
                if (TObjectPack::NodeObject(n) == keys[id])
                    node = n;
            ASSERT_NE(node, nullptr);
            pack.DeleteNode(node);
            removed.insert(id);
            // Comparing whole sets after each step catches both an object that was not freed and
            // one that was freed too early.
            EXPECT_EQ(freedKeys, removed);
            EXPECT_EQ(freedData, removed);
        }
        // Ids 2, 4 and 6 remain, and the pack frees them with their data at the end of the block.
        EXPECT_EQ(pack.Count(), 3);
        EXPECT_EQ(pack.IndexOf(keys[2]) >= 0, true);
    }
    EXPECT_EQ(freedKeys, (std::set<int>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(freedData, (std::set<int>{0, 1, 2, 3, 4, 5, 6}));
}

TEST(ObjectPack, FirstIsTheObjectWithTheSmallestAddress)
{
    std::set<int> freed;
    // Array elements have rising addresses, so the index order is the expected pack order; they
    // are added in reverse to prove the sorting.
    Tracked objects[3] = {{freed, 0}, {freed, 1}, {freed, 2}};
    TObjectPack pack(false, false);
    EXPECT_EQ(pack.First(), nullptr);
    pack.Add(&objects[2], false);
    pack.Add(&objects[0], false);
    EXPECT_EQ(pack.First(), &objects[0]);
    EXPECT_EQ(pack.IndexOf(&objects[2]), 1);
    EXPECT_EQ(TObjectPack::NodeObject(nullptr), nullptr);
}

TEST(RecordPack, RefusesARecordSizeBelowOne)
{
    for (int size : {0, -4}) {
        try {
            TRecordPack pack(size);
            // Reached only if the constructor accepted the size.
            ADD_FAILURE() << size;
        } catch (const Exception &e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Размер записи должен быть положительным"));
        }
    }
}

TEST(RecordPack, ComparesUnsignedBytesFromTheFirst)
{
    TRecordPack pack(2);
    // As signed bytes 0x80 would be negative and sort before 0x7F; unsigned it comes last. Records
    // with the same first byte are decided by the second, 0x01 before 0xFF. The fourth record
    // repeats the first and is refused.
    const unsigned char records[][2] = {{0x80, 0x00}, {0x7F, 0xFF}, {0x7F, 0x01}, {0x80, 0x00}};
    for (const auto &record : records)
        pack.Add(record, false);
    EXPECT_EQ(pack.Count(), 3);
    std::vector<std::vector<unsigned char>> stored;
    for (const TPackNode *node = pack.FirstNode(); node; node = pack.Successor(node)) {
        unsigned char record[2];
        pack.GetNodeRecord(node, record);
        stored.push_back({record[0], record[1]});
    }
    EXPECT_EQ(stored, (std::vector<std::vector<unsigned char>>{{0x7F, 0x01}, {0x7F, 0xFF},
                                                               {0x80, 0x00}}));
    EXPECT_TRUE(pack.Contains(records[1]));
    EXPECT_NE(pack.Find(records[2]), nullptr);
    EXPECT_TRUE(pack.Remove(records[0], true));
    EXPECT_EQ(pack.Find(records[0]), nullptr);
}

TEST(RecordPack, OrdersByTheCompareMethodWhenGiven)
{
    struct Span { int from; int to; };
    // Ordered by length only: spans of equal length are equal keys.
    TRecordPack pack(sizeof(Span), [](const void *a, const void *b) {
        const auto *s1 = static_cast<const Span *>(a);
        const auto *s2 = static_cast<const Span *>(b);
        return (s1->to - s1->from) - (s2->to - s2->from);
    });
    // The lengths are 10, 1, 10 and 3, so the third span is refused as a duplicate of the first.
    for (Span span : {Span{0, 10}, Span{5, 6}, Span{20, 30}, Span{1, 4}})
        pack.Add(&span, false);
    EXPECT_EQ(pack.Count(), 3);
    Span first{};
    pack.GetNodeRecord(pack.FirstNode(), &first);
    EXPECT_EQ(first.to - first.from, 1);
    // Length 3 matches the stored span from 1 to 4, although no byte-for-byte equal record exists.
    const Span sameLength{100, 103};
    EXPECT_TRUE(pack.Contains(&sameLength));
}
