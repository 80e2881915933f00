#pragma once

#include "library/geometry/projections/WorldProjection.h"

// Cassini-Soldner: the transverse equidistant cylinder on the sphere. Points more than 45
// degrees from the central meridian pile up on the zone edge.
class TCassiniCylinderProjection : public TWorldProjection
{
    ROAD_PROJECTION_CLASS

public:
    TCassiniCylinderProjection();

    static void GetInfo(TProjectionInfo &info);
    void Project(int count, const TModelPoint *src, TModelPoint *dst) const override;
    // The zone within 45 degrees of the central meridian: farther points pile up on its edge.
    TLongitudeRange GetLongitudeRange() const override;

protected:
    bool UnprojectClosedForm(int count, const TModelPoint *src, TModelPoint *dst) const override;
};
