#pragma once

#include "library/geometry/projections/azimuthal/AzimuthalProjection.h"

// The gnomonic projection of the sphere: rho = R tan z; beyond 45 degrees from the pole every
// point lies on the circle of radius R.
class TGnomonicAzimuthalProjection : public TAzimuthalProjection
{
    ROAD_PROJECTION_CLASS

public:
    TGnomonicAzimuthalProjection();

    static void GetInfo(TProjectionInfo &info);

protected:
    // The circle of 45 degrees, beyond which the radius stays R.
    bool IsWithinRim(const TPolarDirection &direction) const override;
    double GetPolarRadius(double z) const override;
    double GetPolarRadiusOf(const TPolarDirection &d) const override;
    double GetPolarDistance(double rho) const override;
};
