#pragma once

#include "library/geometry/projections/WorldProjection.h"

// Urmaev's arbitrary cylinder: the ordinate a polynomial in the latitude with meridian scales
// 1.0, 1.5 and 2.0 at 0, 60 and 80 degrees.
class TUrmaevCylinderProjection : public TWorldProjection
{
    ROAD_PROJECTION_CLASS

public:
    TUrmaevCylinderProjection();

    static void GetInfo(TProjectionInfo &info);
    void Project(int count, const TModelPoint *src, TModelPoint *dst) const override;

protected:
    bool UnprojectClosedForm(int count, const TModelPoint *src, TModelPoint *dst) const override;
};
