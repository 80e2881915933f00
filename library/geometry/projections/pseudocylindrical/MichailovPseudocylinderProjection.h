#pragma once

#include "library/geometry/projections/WorldProjection.h"

// Mikhailov's arbitrary pseudocylinder. K1 and K2 that are not positive stand for 1 and 2; below
// 0.001 they count as 0.001.
class TMichailovPseudocylinderProjection : public TWorldProjection
{
    ROAD_PROJECTION_CLASS

public:
    TMichailovPseudocylinderProjection();

    static void GetInfo(TProjectionInfo &info);
    void Project(int count, const TModelPoint *src, TModelPoint *dst) const override;

protected:
    bool UnprojectClosedForm(int count, const TModelPoint *src, TModelPoint *dst) const override;
};
