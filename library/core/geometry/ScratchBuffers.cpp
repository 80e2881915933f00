/*
 * Hands out two independent static buffers, one per point type, whose old contents remain between
 * calls.
 */
#include "library/core/geometry/ScratchBuffers.h"

#include <vector>

template <class Element>
static std::span<Element> GrownBuffer(std::vector<Element> &buffer, int count)
{
    constexpr std::size_t step = 128;
    const std::size_t wanted = count > 0 ? std::size_t(count) : 1;
    if (buffer.size() < wanted)
        buffer.resize((wanted + step - 1) / step * step);
    return buffer;
}

std::span<TPoint> GetPointBuffer(int count)
{
    static std::vector<TPoint> buffer;
    return GrownBuffer(buffer, count);
}

std::span<TDoublePoint> GetDoublePointBuffer(int count)
{
    static std::vector<TDoublePoint> buffer;
    return GrownBuffer(buffer, count);
}
