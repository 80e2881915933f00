#include "library/core/containers/LocalHeap.h"

#include <cstdlib>
#include <new>

namespace {

// Large requests get a block of their own, rounded up to whole pages.
constexpr int PageSize = 4096;

std::size_t NewBlockSize(int size)
{
    if (size <= TLocalHeap::BlockSize)
        return TLocalHeap::BlockSize;
    return (static_cast<std::size_t>(size) + PageSize - 1) / PageSize * PageSize;
}

} // namespace

void *TLocalHeap::Alloc(int Size)
{
    if (Size <= 0)
        return nullptr;
    if (!blocks.empty()) {
        TLocalBlock &last = blocks.back();
        if (static_cast<long long>(last.Data.size()) >= static_cast<long long>(last.Used) + Size) {
            void *result = last.Data.data() + last.Used;
            last.Used += Size;
            return result;
        }
    }
    TLocalBlock &block = blocks.emplace_back();
    block.Data.resize(NewBlockSize(Size));
    block.Used = Size;
    return block.Data.data();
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
