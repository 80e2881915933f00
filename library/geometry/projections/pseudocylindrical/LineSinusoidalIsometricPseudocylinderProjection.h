#pragma once

#include "library/geometry/projections/WorldProjection.h"

// The equal-area sinusoidal pseudocylinder with a pole line (the Eckert VI form): theta + sin
// theta = (1 + pi/2) sin phi, solved by Newton steps from the series estimate.
class TLineSinusoidalIsometricPseudocylinderProjection : public TWorldProjection
{
    ROAD_PROJECTION_CLASS

public:
    TLineSinusoidalIsometricPseudocylinderProjection();

    static void GetInfo(TProjectionInfo &info);
    void Project(int count, const TModelPoint *src, TModelPoint *dst) const override;

protected:
    bool UnprojectClosedForm(int count, const TModelPoint *src, TModelPoint *dst) const override;
};
