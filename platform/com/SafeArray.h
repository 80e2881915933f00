#pragma once

#include "platform/com/Variant.h"

#include <cstdint>
#include <vector>

// One dimension of a safe array: its lowest index and how many elements it holds.
struct TSafeArrayBound
{
    std::int32_t LowerBound = 0;
    std::int32_t ElementCount = 0;
};

// A safe array of Variants as clients pass them: any number of dimensions, each with its own
// lower bound. Dimensions are numbered from 1; an index outside the bounds is not readable.
class TSafeArray
{
public:
    explicit TSafeArray(std::vector<TSafeArrayBound> Bounds);

    // A one-dimensional array of the items, the first at LowerBound.
    static TSafeArray Vector(const std::vector<Variant> &Items, std::int32_t LowerBound = 0);

    int DimCount() const { return int(bounds.size()); }
    // False for a dimension the array does not have.
    bool GetLBound(int Dim, std::int32_t &Bound) const;
    bool GetUBound(int Dim, std::int32_t &Bound) const;

    // One index per dimension; false (and Value untouched) when outside the bounds.
    bool GetElement(const std::vector<std::int32_t> &Indices, Variant &Value) const;
    bool PutElement(const std::vector<std::int32_t> &Indices, const Variant &Value);

private:
    bool Offset(const std::vector<std::int32_t> &Indices, std::size_t &offset) const;

    std::vector<TSafeArrayBound> bounds;
    std::vector<Variant> elements;
};
