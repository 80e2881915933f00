#pragma once

#include "library/geometry/projections/WorldProjection.h"

// Lagrange's conformal polyconic projection on the conformal sphere of the ellipsoid:
// parallels and meridians are circles. K1 is the scale at the centre, K2 the exponent of the
// latitude function: 1 gives the stereographic projection, towards 0 a cylinder.
class TLagrangePolyconicProjection : public TWorldProjection
{
    ROAD_PROJECTION_CLASS

public:
    TLagrangePolyconicProjection();

    static void GetInfo(TProjectionInfo &info);
    void Project(int count, const TModelPoint *src, TModelPoint *dst) const override;
    // The near half of the auxiliary sphere: within 90 / K2 degrees of the central meridian
    // (the whole world for K2 up to 0.5), whose image is a disc; farther the image runs to
    // infinity and, for K2 above 1, covers the plane again.
    TLongitudeRange GetLongitudeRange() const override;

protected:
    // The branch within a half turn of the auxiliary sphere from the central meridian: for
    // K2 = 2, within 90 degrees of it.
    bool UnprojectClosedForm(int count, const TModelPoint *src, TModelPoint *dst) const override;
};
