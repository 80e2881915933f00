#pragma once

#include "library/geometry/projections/azimuthal/AzimuthalProjection.h"

// La Hire's perspective projection of the sphere, seen from sin(pi/4) radii beyond the far
// pole: rho = R sin z / (cos z + 1 + sin(pi/4)).
class TLairAzimuthalProjection : public TAzimuthalProjection
{
    ROAD_PROJECTION_CLASS

public:
    TLairAzimuthalProjection();

    static void GetInfo(TProjectionInfo &info);

protected:
    double GetPolarRadius(double z) const override;
    double GetPolarRadiusOf(const TPolarDirection &d) const override;
    double GetPolarDistance(double rho) const override;
};
