/*
 * Converts multipart arrays to one flat array plus part lengths, and supplies a growable point
 * buffer to routines that ask for one through a callback.
 */
#include "library/core/geometry/PartArrays.h"

#include <algorithm>

TDoubleDynMatrix CopyDoubleMatrix(const TDoubleDynMatrix &source)
{
    return source;
}

template <class Element>
static void FlattenParts(const std::vector<std::vector<Element>> &parts,
                         std::vector<Element> &elements, TIntegerDynArray &lengths)
{
    elements.clear();
    lengths.clear();
    // An empty part adds no elements but still a length of 0, so the parts {1, 2}, {} and {3} give
    // 1, 2, 3 with lengths 2, 0, 1.
    for (const std::vector<Element> &part : parts) {
        lengths.push_back(int(part.size()));
        elements.insert(elements.end(), part.begin(), part.end());
    }
}

void FlattenDoubleMatrix(const TDoubleDynMatrix &parts, TDoubleDynArray &values,
                         TIntegerDynArray &lengths)
{
    FlattenParts(parts, values, lengths);
}

void FlattenModelPointMatrix(const TModelPointDynMatrix &parts, TModelPointDynArray &points,
                             TIntegerDynArray &lengths)
{
    FlattenParts(parts, points, lengths);
}

TModelPoint *ModelPointArrayAlloc(int count, void *userData)
{
    auto &points = *static_cast<TModelPointDynArray *>(userData);
    points.resize(std::size_t(std::max(count, 0)));
    return points.data();
}
