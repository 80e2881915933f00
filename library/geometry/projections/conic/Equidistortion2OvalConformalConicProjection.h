#pragma once

#include "library/geometry/projections/conic/Equidistortion2ConformalConicProjection.h"

// The two-main-parallel conformal cone for an oval territory (K = 4).
class TEquidistortion2OvalConformalConicProjection : public TEquidistortion2ConformalConicProjection
{
    ROAD_PROJECTION_CLASS

public:
    TEquidistortion2OvalConformalConicProjection();

    static void GetInfo(TProjectionInfo &info);
};
