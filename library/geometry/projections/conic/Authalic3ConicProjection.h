#pragma once

#include "library/geometry/projections/conic/ConicProjection.h"

// The equal-area cone of the ellipsoid with equal distortions on the outer and the middle
// parallel.
class TAuthalic3ConicProjection : public TConicProjection
{
    ROAD_PROJECTION_CLASS

public:
    TAuthalic3ConicProjection();

    static void GetInfo(TProjectionInfo &info);

protected:
    TCone MakeCone() const override;
};
