#pragma once

#include "library/geometry/projections/conic/Equidistortion2ConformalConicProjection.h"

// The two-main-parallel conformal cone for a rhomb-shaped territory (K = 3).
class TEquidistortion2RhombConformalConicProjection
    : public TEquidistortion2ConformalConicProjection
{
    ROAD_PROJECTION_CLASS

public:
    TEquidistortion2RhombConformalConicProjection();

    static void GetInfo(TProjectionInfo &info);
};
