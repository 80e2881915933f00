#include "library/core/containers/LocalHeap.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// Large requests get a block of their own, rounded up to whole pages.
constexpr int PageSize = 4096;
constexpr std::size_t CacheLineSize = 64;

std::size_t NewBlockSize(int size)
{
    if (size <= TLocalHeap::BlockSize)
        return TLocalHeap::BlockSize;
    return (static_cast<std::size_t>(size) + PageSize - 1) / PageSize * PageSize;
}

} // namespace

void *TLocalHeap::AllocInNewBlock(int Size)
{
    if (Size <= 0)
        return nullptr;
    const std::size_t blockSize = NewBlockSize(Size);
    // Owned from the start, so that a list of blocks that cannot grow does not leak it.
    std::unique_ptr<std::byte, TLocalBlockRelease> memory(
        static_cast<std::byte *>(std::aligned_alloc(CacheLineSize, blockSize)));
    if (!memory)
        throw std::bad_alloc();
    std::memset(memory.get(), 0, blockSize);
    TLocalBlock &block = blocks.emplace_back();
    block.Data = std::move(memory);
    block.Size = static_cast<int>(blockSize);
    block.Used = Size;
    return block.Data.get();
}

void *TLocalHeap::Alloc(TLocalHeap *Heap, int Size)
{
    if (Heap)
        return Heap->Alloc(Size);
    if (Size <= 0)
        return nullptr;
    void *memory = std::calloc(static_cast<std::size_t>(Size), 1);
    if (!memory)
        throw std::bad_alloc();
    return memory;
}

void TLocalHeap::Clear()
{
    blocks.clear();
}
