#pragma once

#include "library/geometry/projections/WorldProjection.h"

// The equal-area polyconic projection on the ellipsoid: the angle E on the cone of each
// parallel solves E - o sin E = c by one high-order correction of a close start.
class TAuthalicPolyconicProjection : public TWorldProjection
{
    ROAD_PROJECTION_CLASS

public:
    TAuthalicPolyconicProjection();

    static void GetInfo(TProjectionInfo &info);
    void Project(int count, const TModelPoint *src, TModelPoint *dst) const override;

protected:
    // Each parallel is the circle of radius N cot(lat) about its point on the central meridian,
    // which gives the latitude; the angle on that circle then gives the longitude through
    // c = E - o sin E. Points near the equator, or where the steps do not settle, go to the
    // numeric inverse.
    bool UnprojectClosedForm(int count, const TModelPoint *src, TModelPoint *dst) const override;
};
