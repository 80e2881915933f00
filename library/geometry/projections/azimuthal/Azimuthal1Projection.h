#pragma once

#include "library/geometry/projections/azimuthal/AzimuthalProjection.h"

// Postel's projection scaled by sin x / x, x the polar distance of the standard parallel, so
// that the standard parallel keeps its length in the polar aspect.
class TAzimuthal1Projection : public TAzimuthalProjection
{
    ROAD_PROJECTION_CLASS

public:
    TAzimuthal1Projection();

    static void GetInfo(TProjectionInfo &info);

protected:
    void UpdateDerivedFactors() const override;
    double GetPolarRadius(double z) const override;
    double GetPolarDistance(double rho) const override;

private:
    // sin x / x, derived from the standard parallel.
    mutable double k = 1;
};
