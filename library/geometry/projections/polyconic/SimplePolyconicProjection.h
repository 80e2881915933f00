#pragma once

#include "library/geometry/projections/WorldProjection.h"

// The simple polyconic projection: each parallel is the arc of its own tangent cone, true along
// the central meridian and every parallel.
class TSimplePolyconicProjection : public TWorldProjection
{
    ROAD_PROJECTION_CLASS

public:
    TSimplePolyconicProjection();

    static void GetInfo(TProjectionInfo &info);
    void Project(int count, const TModelPoint *src, TModelPoint *dst) const override;

protected:
    bool UnprojectClosedForm(int count, const TModelPoint *src, TModelPoint *dst) const override;
};
