#pragma once

#include "library/geometry/projections/conic/Equidistortion2ConformalConicProjection.h"

// The two-main-parallel conformal cone for a rectangular territory (K = 5).
class TEquidistortion2RectConformalConicProjection : public TEquidistortion2ConformalConicProjection
{
    ROAD_PROJECTION_CLASS

public:
    TEquidistortion2RectConformalConicProjection();

    static void GetInfo(TProjectionInfo &info);
};
