#pragma once

#include "library/geometry/projections/conic/Equidistortion2ConformalConicProjection.h"

// The two-main-parallel conformal cone of the least distortion (K = 7).
class TEquidistortion2MinConformalConicProjection : public TEquidistortion2ConformalConicProjection
{
    ROAD_PROJECTION_CLASS

public:
    TEquidistortion2MinConformalConicProjection();

    static void GetInfo(TProjectionInfo &info);
};
