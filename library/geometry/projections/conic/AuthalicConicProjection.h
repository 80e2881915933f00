#pragma once

#include "library/geometry/projections/conic/ConicProjection.h"

// The equal-area cone of the sphere with the cone constant K1 and the control value K2:
// rho = R sqrt(2 (K2 - sin phi) / K1). With sin phi the area scale is K1 / alpha = 1 everywhere;
// sin(phi / 2) would make it run from 0.5 to 2.2.
class TAuthalicConicProjection : public TConicProjection
{
    ROAD_PROJECTION_CLASS

public:
    TAuthalicConicProjection();

    static void GetInfo(TProjectionInfo &info);

protected:
    TCone MakeCone() const override;
};
