#pragma once

#include "library/geometry/projections/WorldProjection.h"

// Urmaev's arbitrary parametric pseudocylinder. A point for which the formula gives no number (a
// zero product K1 K2, |K2 sin phi| > 1) lands on the origin offsets.
class TUrmaevPseudocylinderProjection : public TWorldProjection
{
    ROAD_PROJECTION_CLASS

public:
    TUrmaevPseudocylinderProjection();

    static void GetInfo(TProjectionInfo &info);
    void Project(int count, const TModelPoint *src, TModelPoint *dst) const override;

protected:
    bool UnprojectClosedForm(int count, const TModelPoint *src, TModelPoint *dst) const override;
};
