#pragma once

#include "library/geometry/projections/azimuthal/AzimuthalProjection.h"

// The conformal azimuthal projection in the oblique spheroidal polar frame, true to scale on the
// standard parallel: rho = C tan(z/2), C = 2 N(pole) cos^2((90 - phi0) / 2).
class TEllipsoidConformalAzimuthalProjection : public TAzimuthalProjection
{
    ROAD_PROJECTION_CLASS

public:
    TEllipsoidConformalAzimuthalProjection();

    static void GetInfo(TProjectionInfo &info);

protected:
    void UpdateDerivedFactors() const override;
    double GetPolarRadius(double z) const override;
    double GetPolarRadiusOf(const TPolarDirection &d) const override;
    double GetPolarDistance(double rho) const override;

private:
    // 2 N(pole) cos^2((90 - phi0) / 2), derived from the pole and the standard parallel.
    mutable double c = 0;
};
