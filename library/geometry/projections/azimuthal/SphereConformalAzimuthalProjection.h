#pragma once

#include "library/geometry/projections/azimuthal/AzimuthalProjection.h"

// The conformal azimuthal projection of the sphere: rho = 2 R tan(z/2).
class TSphereConformalAzimuthalProjection : public TAzimuthalProjection
{
    ROAD_PROJECTION_CLASS

public:
    TSphereConformalAzimuthalProjection();

    static void GetInfo(TProjectionInfo &info);

protected:
    double GetPolarRadius(double z) const override;
    double GetPolarRadiusOf(const TPolarDirection &d) const override;
    double GetPolarDistance(double rho) const override;
};
