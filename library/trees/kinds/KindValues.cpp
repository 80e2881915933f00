#include "library/trees/kinds/KindValues.h"

#include "library/core/geometry/GeometryTypes.h"

#include <algorithm>
#include <cmath>
#include <limits>

int MergedLimit(int A, int B)
{
    if (A == B)
        return A;
    return A == 0 || B == 0 ? 0 : std::max(A, B);
}

bool SameReal(double A, double B)
{
    if (!std::isfinite(A) || !std::isfinite(B))
        return A == B || (std::isnan(A) && std::isnan(B));
    return SameDoubleValue(A, B);
}

int RoundToInt(double Value)
{
    if (std::isnan(Value))
        return 0;
    const double rounded = std::nearbyint(Value);
    if (rounded >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (rounded <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(rounded);
}
