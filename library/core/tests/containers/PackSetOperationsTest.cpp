/*
 * Checks how one pack is combined with another in place, for packs of integers and for packs of
 * objects. The integer tests fill a destination and a source, run one mode and compare the
 * destination's keys with a literal list. The data of an integer key is ten times the key, so a
 * key that arrives with wrong data is noticed too.
 */
#include "library/core/containers/Object.h"
#include "library/core/containers/PackSetOperations.h"
#include "library/core/containers/TypedPacks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using Keys = std::vector<std::int32_t>;

// The last argument lets equal keys in, which the cases with repeated keys rely on.
void Fill(TIntegerPack &pack, const Keys &keys)
{
    for (std::int32_t key : keys)
        pack.AddWithData(key, reinterpret_cast<void *>(std::intptr_t(key) * 10), true);
}

Keys KeysOf(const TIntegerPack &pack)
{
    Keys keys;
    for (int i = 0; i < pack.Count(); ++i)
        keys.push_back(pack.KeyAt(i));
    return keys;
}

} // namespace

TEST(PackSetOperations, CombinesIntegerPacksByMode)
{
    struct Case { int mode; Keys dest; Keys source; Keys result; };
    // Repeated keys tell the modes apart: union takes the source's 4 only once, subtraction drops
    // both 3s of the destination, and mode 0 replaces the content with the source, both 4s
    // included.
    const Case cases[] = {
        {pcUnion, {1, 3, 5}, {3, 4, 4}, {1, 3, 4, 5}},
        {pcSymmetricDifference, {1, 3, 5}, {3, 4}, {1, 4, 5}},
        {pcSubtract, {1, 3, 3, 5}, {3, 5, 7}, {1}},
        {0, {1, 2}, {4, 4, 6}, {4, 4, 6}},
        // Union is tested first, then the symmetric difference, then subtraction.
        {pcUnion | pcSubtract, {1}, {1, 2}, {1, 2}},
        {pcSymmetricDifference | pcSubtract, {1, 3}, {3, 4}, {1, 4}},
    };
    for (const Case &c : cases) {
        TIntegerPack dest(false);
        TIntegerPack source(false);
        Fill(dest, c.dest);
        Fill(source, c.source);
        CombineIntegerPacks(&dest, &source, c.mode);
        EXPECT_EQ(KeysOf(dest), c.result) << "mode " << c.mode;
        for (int i = 0; i < dest.Count(); ++i)
            EXPECT_EQ(dest.DataAt(i), reinterpret_cast<void *>(std::intptr_t(dest.KeyAt(i)) * 10));
    }
}

TEST(PackSetOperations, CombiningAPackWithItselfGivesTheSetAlgebraResult)
{
    struct Case { int mode; Keys result; };
    const Case cases[] = {
        {pcUnion, {2, 5, 9}},
        {0, {2, 5, 9}},
        {pcSymmetricDifference, {}},
        {pcSubtract, {}},
    };
    for (const Case &c : cases) {
        TIntegerPack pack(false);
        Fill(pack, {9, 2, 5});
        // Destination and source are one object here. Emptying the destination before reading the
        // source would turn mode 0 into an empty pack instead of 2, 5, 9.
        CombineIntegerPacks(&pack, &pack, c.mode);
        EXPECT_EQ(KeysOf(pack), c.result) << "mode " << c.mode;
    }
}

TEST(PackSetOperations, CombinesObjectPacks)
{
    TObject objects[4];
    TObjectPack dest(false, false);
    TObjectPack source(false, false);
    dest.Add(&objects[0], false);
    dest.Add(&objects[1], false);
    source.AddWithData(&objects[1], &objects[3], false);
    source.AddWithData(&objects[2], &objects[3], false);

    // objects[1] is in both packs and drops out; objects[2] comes over together with its data,
    // objects[3].
    CombineObjectPacks(&dest, &source, pcSymmetricDifference);
    EXPECT_EQ(dest.Count(), 2);
    EXPECT_TRUE(dest.Contains(&objects[0]));
    EXPECT_TRUE(dest.Contains(&objects[2]));
    EXPECT_EQ(dest.DataAt(dest.IndexOf(&objects[2])), &objects[3]);

    // The source still holds objects[1] and objects[2]. The first is already absent from the
    // destination, which must do no harm, and removing the second leaves objects[0].
    CombineObjectPacks(&dest, &source, pcSubtract);
    EXPECT_EQ(dest.Count(), 1);
    EXPECT_EQ(dest.First(), &objects[0]);
}
