#pragma once

#include <cstddef>
#include <vector>

// One block of an arena: its zero-filled memory and how much of it is handed out.
struct TLocalBlock
{
    int Used = 0;
    std::vector<std::byte> Data;
};

// An arena: hands out zero-filled memory from large blocks and gives it all back at once.
// There is no freeing of one allocation. Allocations follow each other byte after byte, so
// an allocation is aligned only as far as the sizes before it make it.
class TLocalHeap
{
public:
    static constexpr int BlockSize = 8192;

    TLocalHeap() = default;
    TLocalHeap(const TLocalHeap &) = delete;
    TLocalHeap &operator=(const TLocalHeap &) = delete;

    // Size bytes of zero-filled memory; nil for a size of 0 or less.
    void *Alloc(int Size);
    // As Alloc on Heap; without an arena the memory comes from the general allocator
    // (std::calloc) and belongs to the caller, who releases it with std::free.
    static void *Alloc(TLocalHeap *Heap, int Size);
    // Frees every block; the next allocation starts a new block.
    void Clear();

    const std::vector<TLocalBlock> &Blocks() const { return blocks; }

private:
    std::vector<TLocalBlock> blocks;
};
