#pragma once

#include "library/geometry/projections/conic/ConicProjection.h"

// The equal-area cone of the ellipsoid tangent along the standard parallel.
class TAuthalic1ConicProjection : public TConicProjection
{
    ROAD_PROJECTION_CLASS

public:
    TAuthalic1ConicProjection();

    static void GetInfo(TProjectionInfo &info);

protected:
    TCone MakeCone() const override;
};
