#pragma once

#include "library/geometry/projections/azimuthal/AzimuthalProjection.h"

// The conformal azimuthal projection of the polar regions on the ellipsoid, true to scale on
// the standard parallel: rho = C / F(pi/2 - z), F the isometric latitude function.
class TPoleConformalAzimuthalProjection : public TAzimuthalProjection
{
    ROAD_PROJECTION_CLASS

public:
    TPoleConformalAzimuthalProjection();

    static void GetInfo(TProjectionInfo &info);

protected:
    void UpdateDerivedFactors() const override;
    double GetPolarRadius(double z) const override;
    double GetPolarRadiusOf(const TPolarDirection &d) const override;
    double GetPolarDistance(double rho) const override;

private:
    // tan(pi/4 + t/2) / tan(pi/4 + psi/2)^e with sin psi = e sin t; 1 where it is no number.
    double IsometricFactor(double t) const;

    // The eccentricity and C = r(phi0) F(phi0), derived from the figure and the standard
    // parallel.
    mutable double e = 0;
    mutable double c = 0;
};
