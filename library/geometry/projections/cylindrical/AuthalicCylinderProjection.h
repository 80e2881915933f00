#pragma once

#include "library/geometry/projections/WorldProjection.h"

// The equal-area cylinder cutting the ellipsoid along the standard parallel; the ordinate uses
// sin phi as on the sphere.
class TAuthalicCylinderProjection : public TWorldProjection
{
    ROAD_PROJECTION_CLASS

public:
    TAuthalicCylinderProjection();

    static void GetInfo(TProjectionInfo &info);
    void Project(int count, const TModelPoint *src, TModelPoint *dst) const override;

protected:
    bool UnprojectClosedForm(int count, const TModelPoint *src, TModelPoint *dst) const override;
};
