#pragma once

#include "library/geometry/projections/WorldProjection.h"

// Gauss-Lambert: the transverse Mercator on the sphere, within 45 degrees of the central
// meridian.
class TTransverseCylinderProjection : public TWorldProjection
{
    ROAD_PROJECTION_CLASS

public:
    TTransverseCylinderProjection();

    static void GetInfo(TProjectionInfo &info);
    void Project(int count, const TModelPoint *src, TModelPoint *dst) const override;
    // The zone within 45 degrees of the central meridian: farther points pile up on its edge.
    TLongitudeRange GetLongitudeRange() const override;

protected:
    bool UnprojectClosedForm(int count, const TModelPoint *src, TModelPoint *dst) const override;
};
