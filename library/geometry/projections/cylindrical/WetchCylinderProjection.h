#pragma once

#include "library/geometry/projections/WorldProjection.h"

// Wetch's central perspective cylinder: latitudes clamped to 89.9 degrees, the ordinate to 20
// radii.
class TWetchCylinderProjection : public TWorldProjection
{
    ROAD_PROJECTION_CLASS

public:
    TWetchCylinderProjection();

    static void GetInfo(TProjectionInfo &info);
    void Project(int count, const TModelPoint *src, TModelPoint *dst) const override;

protected:
    bool UnprojectClosedForm(int count, const TModelPoint *src, TModelPoint *dst) const override;
};
