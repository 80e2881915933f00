#pragma once

#include "library/geometry/projections/conic/ConicProjection.h"

// The conformal cone of the sphere of the prime vertical radius at the standard parallel,
// stretched by the scale factor.
class TConformalConicProjection : public TConicProjection
{
    ROAD_PROJECTION_CLASS

public:
    TConformalConicProjection();

    static void GetInfo(TProjectionInfo &info);

protected:
    TCone MakeCone() const override;
};
