/*
 * Pins down how the arena sizes its blocks, when it starts a new one and that its memory comes
 * zeroed. The tests read Blocks() and compare returned addresses, each on a heap of its own.
 */
#include "library/core/containers/LocalHeap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

bool AllZero(const void *memory, int size)
{
    const auto *bytes = static_cast<const std::byte *>(memory);
    return std::all_of(bytes, bytes + size, [](std::byte b) { return b == std::byte{0}; });
}

} // namespace

TEST(LocalHeap, GivesNilForSizesOfZeroOrLess)
{
    TLocalHeap heap;
    EXPECT_EQ(heap.Alloc(0), nullptr);
    EXPECT_EQ(heap.Alloc(-5), nullptr);
    EXPECT_EQ(TLocalHeap::Alloc(nullptr, 0), nullptr);
    EXPECT_TRUE(heap.Blocks().empty());
}

TEST(LocalHeap, SizesBlocksByRequest)
{
    struct Case { int size; int blockSize; };
    // A block has at least 8192 bytes; larger requests are rounded up to a multiple of 4096, so
    // 8193 gives 12288 and 12289 gives 16384.
    const Case cases[] = {{1, 8192}, {8192, 8192}, {8193, 12288}, {12288, 12288}, {12289, 16384}};
    for (const Case &c : cases) {
        TLocalHeap heap;
        heap.Alloc(c.size);
        ASSERT_EQ(heap.Blocks().size(), 1u) << c.size;
        EXPECT_EQ(static_cast<int>(heap.Blocks()[0].Size), c.blockSize) << c.size;
        EXPECT_EQ(heap.Blocks()[0].Used, c.size) << c.size;
    }
}

TEST(LocalHeap, ServesFromTheLastBlockWhileItHasRoom)
{
    TLocalHeap heap;
    auto *big = static_cast<std::byte *>(heap.Alloc(8193));
    auto *small = static_cast<std::byte *>(heap.Alloc(100));
    ASSERT_EQ(heap.Blocks().size(), 1u);
    // The block of 12288 bytes had 4095 left after the first request, so 100 more fit right behind
    // it.
    EXPECT_EQ(small, big + 8193);
    EXPECT_EQ(heap.Blocks()[0].Used, 8293);

    // What no longer fits starts a new block; the rest of the old one stays unused.
    heap.Alloc(4000);
    // Only 12288 - 8293 = 3995 bytes were left, 5 too few.
    ASSERT_EQ(heap.Blocks().size(), 2u);
    EXPECT_EQ(heap.Blocks()[0].Used, 8293);
    EXPECT_EQ(heap.Blocks()[1].Used, 4000);
}

TEST(LocalHeap, PacksAllocationsByteAfterByte)
{
    TLocalHeap heap;
    auto *first = static_cast<std::byte *>(heap.Alloc(3));
    auto *second = static_cast<std::byte *>(heap.Alloc(5));
    // Nothing is padded, so a caller that needs alignment must round its sizes itself.
    EXPECT_EQ(second - first, 3);
}

TEST(LocalHeap, HandsOutZeroedMemoryAfterClear)
{
    TLocalHeap heap;
    auto *bytes = static_cast<unsigned char *>(heap.Alloc(8192));
    // Dirties the whole block, so zeros after Clear cannot be left over from untouched memory.
    std::fill(bytes, bytes + 8192, 0xAB);
    heap.Clear();
    EXPECT_TRUE(heap.Blocks().empty());
    void *again = heap.Alloc(8192);
    EXPECT_TRUE(AllZero(again, 8192));
    EXPECT_EQ(heap.Blocks().size(), 1u);
}

TEST(LocalHeap, AllocatesZeroedMemoryForTheCallerWithoutAnArena)
{
    void *memory = TLocalHeap::Alloc(nullptr, 64);
    ASSERT_NE(memory, nullptr);
    EXPECT_TRUE(AllZero(memory, 64));
    // No arena tracks this memory; the caller releases it with free.
    std::free(memory);
}
