#pragma once

#include "library/geometry/projections/WorldProjection.h"

// The orthogonal polyconic projection: meridians cross the parallels at right angles; the angle
// on the cone of each parallel is 2 arctan(sin phi dlam / 2).
class TOrthogonalPolyconicProjection : public TWorldProjection
{
    ROAD_PROJECTION_CLASS

public:
    TOrthogonalPolyconicProjection();

    static void GetInfo(TProjectionInfo &info);
    void Project(int count, const TModelPoint *src, TModelPoint *dst) const override;

protected:
    bool UnprojectClosedForm(int count, const TModelPoint *src, TModelPoint *dst) const override;
};
