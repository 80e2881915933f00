#pragma once

#include "library/geometry/projections/azimuthal/AzimuthalProjection.h"

// Lambert's equal-area azimuthal projection of the sphere: rho = 2 k R sin(z/2), k = 1.
class TAuthalicAzimuthalProjection : public TAzimuthalProjection
{
    ROAD_PROJECTION_CLASS

public:
    TAuthalicAzimuthalProjection();

    static void GetInfo(TProjectionInfo &info);

protected:
    // The scale at the pole.
    mutable double k = 1;
    double GetPolarRadius(double z) const override;
    double GetPolarRadiusOf(const TPolarDirection &d) const override;
    double GetPolarDistance(double rho) const override;
};
