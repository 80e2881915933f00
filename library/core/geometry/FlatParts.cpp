/*
 * Cuts one flat point array, or a matrix of parts, into views that share the caller's memory and
 * hold only while those points stay in place.
 */
#include "library/core/geometry/FlatParts.h"

#include <algorithm>

std::vector<std::span<const TModelPoint>> FlatPartSpans(std::span<const TModelPoint> points,
                                                        std::span<const int> lengths,
                                                        int partCount)
{
    const std::size_t count = std::min(lengths.size(), std::size_t(std::max(partCount, 0)));
    std::vector<std::span<const TModelPoint>> parts;
    parts.reserve(count);
    std::size_t start = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t wanted = std::size_t(std::max(lengths[i], 0));
        // start never passes points.size(), so the subtraction cannot wrap: 5 points with lengths
        // 3, 4, 1 give parts of 3, 2 and 0 points.
        const std::size_t length = std::min(wanted, points.size() - start);
        parts.push_back(points.subspan(start, length));
        start += length;
    }
    return parts;
}

std::vector<std::span<const TModelPoint>> MatrixPartSpans(const TModelPointDynMatrix &parts)
{
    return {parts.begin(), parts.end()};
}
