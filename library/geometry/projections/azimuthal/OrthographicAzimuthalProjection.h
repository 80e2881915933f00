/*
 * Supplies the orthographic radius law and its inverses as overrides for the azimuthal family.
 */
#pragma once

#include "library/geometry/projections/azimuthal/AzimuthalProjection.h"

// The orthographic projection of the sphere: rho = R sin z.
class TOrthographicAzimuthalProjection : public TAzimuthalProjection
{
    ROAD_PROJECTION_CLASS

public:
    TOrthographicAzimuthalProjection();

    static void GetInfo(TProjectionInfo &info);

protected:
    double GetPolarRadius(double z) const override;
    double GetPolarRadiusOf(const TPolarDirection &d) const override;
    double GetPolarDistance(double rho) const override;
    // Inverts the radius without computing an angle; false means rho was not finite and neither
    // output was set.
    bool GetPolarDistanceSinCos(double rho, double &sinZ, double &cosZ) const override;
};
