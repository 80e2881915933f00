#pragma once

#include "library/core/geometry/GeometryTypes.h"

#include <span>
#include <vector>

// The parts of a flattened multipart array (all points part after part, plus the part
// lengths) as views into the points. Counts are checked against what is there: at most
// partCount parts and as many lengths as given, a negative length counts as 0, and a part
// running past the end of the points is cut at the end.
std::vector<std::span<const TModelPoint>> FlatPartSpans(std::span<const TModelPoint> points,
                                                        std::span<const int> lengths,
                                                        int partCount);

// The parts of a matrix as views, so that both forms share one code path.
std::vector<std::span<const TModelPoint>> MatrixPartSpans(const TModelPointDynMatrix &parts);
