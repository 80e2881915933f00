#pragma once

#include "library/geometry/projections/WorldProjection.h"

// Equidistant along the meridians: the meridian arc on the ellipsoid, the parallels true on the
// standard parallel. A sphere-shaped ellipsoid gives the plate carrée and ignores the standard
// parallel.
class TEquidistantCylinderProjection : public TWorldProjection
{
    ROAD_PROJECTION_CLASS

public:
    TEquidistantCylinderProjection();

    static void GetInfo(TProjectionInfo &info);
    void Project(int count, const TModelPoint *src, TModelPoint *dst) const override;

protected:
    bool UnprojectClosedForm(int count, const TModelPoint *src, TModelPoint *dst) const override;
};
