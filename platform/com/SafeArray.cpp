/*
 * Stores a many-dimensional array as one flat vector of Variants. The constructor sizes the vector
 * from the bounds, and element reads and writes both go through Offset, which checks the indices
 * and finds the flat position.
 */
#include "platform/com/SafeArray.h"

#include <algorithm>
#include <utility>

TSafeArray::TSafeArray(std::vector<TSafeArrayBound> Bounds) : bounds(std::move(Bounds))
{
    // Starting at 0 without dimensions keeps such an array empty, as an empty product would give
    // one element. Bounds of 3 and 2 elements give 6; a negative count acts as 0.
    std::size_t count = bounds.empty() ? 0 : 1;
    for (const TSafeArrayBound &bound : bounds)
        count *= std::size_t(std::max<std::int32_t>(bound.ElementCount, 0));
    elements.resize(count);
}

TSafeArray TSafeArray::Vector(const std::vector<Variant> &Items, std::int32_t LowerBound)
{
    TSafeArray result({{LowerBound, std::int32_t(Items.size())}});
    result.elements = Items;
    return result;
}

bool TSafeArray::GetLBound(int Dim, std::int32_t &Bound) const
{
    if (Dim < 1 || Dim > DimCount())
        return false;
    Bound = bounds[Dim - 1].LowerBound;
    return true;
}

bool TSafeArray::GetUBound(int Dim, std::int32_t &Bound) const
{
    if (Dim < 1 || Dim > DimCount())
        return false;
    const TSafeArrayBound &bound = bounds[Dim - 1];
    // An empty dimension has its upper bound one below the lower: lower bound 1 with 0 elements
    // gives 0, with 3 elements 3.
    Bound = std::int32_t(std::int64_t(bound.LowerBound) + bound.ElementCount - 1);
    return true;
}

bool TSafeArray::Offset(const std::vector<std::int32_t> &Indices, std::size_t &offset) const
{
    if (Indices.size() != bounds.size() || bounds.empty())
        return false;
    offset = 0;
    for (std::size_t dim = 0; dim < bounds.size(); ++dim) {
        // Widened to 64 bits so that the subtraction cannot overflow for distant bounds.
        const std::int64_t place = std::int64_t(Indices[dim]) - bounds[dim].LowerBound;
        if (place < 0 || place >= bounds[dim].ElementCount)
            return false;
        // The last index varies fastest. With dimensions 0..2 and 1..2, indices (2, 1) have places
        // 2 and 0, so the offset is 2 * 2 + 0 = 4.
        offset = offset * std::size_t(bounds[dim].ElementCount) + std::size_t(place);
    }
    return true;
}

bool TSafeArray::GetElement(const std::vector<std::int32_t> &Indices, Variant &Value) const
{
    std::size_t offset = 0;
    if (!Offset(Indices, offset))
        return false;
    Value = elements[offset];
    return true;
}

bool TSafeArray::PutElement(const std::vector<std::int32_t> &Indices, const Variant &Value)
{
    std::size_t offset = 0;
    if (!Offset(Indices, offset))
        return false;
    elements[offset] = Value;
    return true;
}
