/*
 * Declares a projection with a public forward mapping over point arrays and a protected
 * closed-form inverse that overrides a base class method; both leave the object unchanged.
 */
#pragma once

#include "library/geometry/projections/WorldProjection.h"

// Sanson-Flamsteed: the equal-area sinusoidal pseudocylinder with point poles.
class TPointSinusoidalIsometricPseudocylinderProjection : public TWorldProjection
{
    ROAD_PROJECTION_CLASS

public:
    TPointSinusoidalIsometricPseudocylinderProjection();

    static void GetInfo(TProjectionInfo &info);
    void Project(int count, const TModelPoint *src, TModelPoint *dst) const override;

protected:
    bool UnprojectClosedForm(int count, const TModelPoint *src, TModelPoint *dst) const override;
};
