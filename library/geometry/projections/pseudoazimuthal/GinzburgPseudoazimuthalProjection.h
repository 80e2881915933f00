#pragma once

#include "library/geometry/projections/WorldProjection.h"

// Ginzburg's pseudoazimuthal projection of the sphere in an oblique aspect:
// rho = q R sin(z / q) with q = 3, or 2 for the convex variant (Lambert's equal-area radius).
// The sphere's axes are its own: the oblique frame has no ellipsoidal correction.
class TGinzburgPseudoazimuthalProjection : public TWorldProjection
{
    ROAD_PROJECTION_CLASS

public:
    TGinzburgPseudoazimuthalProjection();

    static void GetInfo(TProjectionInfo &info);
    void Project(int count, const TModelPoint *src, TModelPoint *dst) const override;

    // The convex (spherical-looking) variant.
    bool Convex = false;

protected:
    bool UnprojectClosedForm(int count, const TModelPoint *src, TModelPoint *dst) const override;
};
