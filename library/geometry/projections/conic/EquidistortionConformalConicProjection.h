#pragma once

#include "library/geometry/projections/conic/ConicProjection.h"

// The conformal cone with equal scales on the south and north parallel and the least scale,
// 1, on the parallel between them.
class TEquidistortionConformalConicProjection : public TConicProjection
{
    ROAD_PROJECTION_CLASS

public:
    TEquidistortionConformalConicProjection();

    static void GetInfo(TProjectionInfo &info);

protected:
    TCone MakeCone() const override;
};
