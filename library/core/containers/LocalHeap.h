#pragma once

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <vector>

struct TLocalBlockRelease
{
    void operator()(std::byte *memory) const { std::free(memory); }
};

// One block of an arena: its zero-filled memory, which starts on a cache line so that
// allocations of a line's size each sit in one line, its size and how much of it is handed out.
struct TLocalBlock
{
    int Used = 0;
    int Size = 0;
    std::unique_ptr<std::byte, TLocalBlockRelease> Data;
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

    // Size bytes of zero-filled memory; nil for a size of 0 or less. Inline while the last
    // block has room, since packs and trees take a node from here at every insertion.
    void *Alloc(int Size)
    {
        if (Size > 0 && !blocks.empty()) {
            TLocalBlock &last = blocks.back();
            if (last.Size - last.Used >= Size) {
                void *result = last.Data.get() + last.Used;
                last.Used += Size;
                return result;
            }
        }
        return AllocInNewBlock(Size);
    }
    // As Alloc on Heap; without an arena the memory comes from the general allocator
    // (std::calloc) and belongs to the caller, who releases it with std::free.
    static void *Alloc(TLocalHeap *Heap, int Size);
    // Frees every block; the next allocation starts a new block.
    void Clear();

    const std::vector<TLocalBlock> &Blocks() const { return blocks; }

private:
    void *AllocInNewBlock(int Size);

    std::vector<TLocalBlock> blocks;
};
