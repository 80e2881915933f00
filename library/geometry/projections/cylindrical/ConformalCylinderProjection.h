#pragma once

#include "library/geometry/projections/WorldProjection.h"

// Mercator on the ellipsoid, true to scale on the standard parallel. The poles and anything that
// gives no number land on the clamp of ten parallel radii either side.
class TConformalCylinderProjection : public TWorldProjection
{
    ROAD_PROJECTION_CLASS

public:
    TConformalCylinderProjection();

    static void GetInfo(TProjectionInfo &info);
    void Project(int count, const TModelPoint *src, TModelPoint *dst) const override;

protected:
    bool UnprojectClosedForm(int count, const TModelPoint *src, TModelPoint *dst) const override;
};
