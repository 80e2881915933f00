#pragma once

#include "library/geometry/projections/WorldProjection.h"

// Hojovec's equal-area pseudocylinder: Y = R phi (K1 + K2 phi^2 / 3); K1 = K2 = 0 stand for 1
// and 1.
class THoyovekIsometricPseudocylinderProjection : public TWorldProjection
{
    ROAD_PROJECTION_CLASS

public:
    THoyovekIsometricPseudocylinderProjection();

    static void GetInfo(TProjectionInfo &info);
    void Project(int count, const TModelPoint *src, TModelPoint *dst) const override;

protected:
    bool UnprojectClosedForm(int count, const TModelPoint *src, TModelPoint *dst) const override;
};
