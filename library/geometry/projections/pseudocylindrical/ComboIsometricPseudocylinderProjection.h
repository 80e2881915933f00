#pragma once

#include "library/geometry/projections/WorldProjection.h"

// The combined equal-area pseudocylinder: a blend of the sinusoidal, the Lambert cylinder and
// the sine of the half latitude, weighted by K1, K2 and 1 - K1 - K2.
class TComboIsometricPseudocylinderProjection : public TWorldProjection
{
    ROAD_PROJECTION_CLASS

public:
    TComboIsometricPseudocylinderProjection();

    static void GetInfo(TProjectionInfo &info);
    void Project(int count, const TModelPoint *src, TModelPoint *dst) const override;

protected:
    bool UnprojectClosedForm(int count, const TModelPoint *src, TModelPoint *dst) const override;
};
