#pragma once

#include "library/geometry/projections/WorldProjection.h"

// The equal-area polyconic projection on the ellipsoid: the angle E on the cone of each
// parallel solves E - o sin E = c by Newton steps.
class TAuthalicPolyconicProjection : public TWorldProjection
{
    ROAD_PROJECTION_CLASS

public:
    TAuthalicPolyconicProjection();

    static void GetInfo(TProjectionInfo &info);
    void Project(int count, const TModelPoint *src, TModelPoint *dst) const override;
};
