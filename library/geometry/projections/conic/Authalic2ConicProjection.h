#pragma once

#include "library/geometry/projections/conic/ConicProjection.h"

// The equal-area cone of the ellipsoid true to scale on two parallels about the mean of the
// south and north parallel.
class TAuthalic2ConicProjection : public TConicProjection
{
    ROAD_PROJECTION_CLASS

public:
    TAuthalic2ConicProjection();

    static void GetInfo(TProjectionInfo &info);

protected:
    TCone MakeCone() const override;
};
