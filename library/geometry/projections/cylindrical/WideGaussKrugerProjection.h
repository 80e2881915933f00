#pragma once

#include "library/geometry/projections/cylindrical/GaussKrugerProjection.h"

// Gauss-Krüger for a wide zone: Krüger's series in the third flattening, up to 60 degrees from
// the central meridian.
class TWideGaussKrugerProjection : public TGaussKrugerProjection
{
    ROAD_PROJECTION_CLASS

public:
    static void GetInfo(TProjectionInfo &info);
    void Project(int count, const TModelPoint *src, TModelPoint *dst) const override;
    // The zone within 60 degrees of the central meridian: farther points pile up on its edge.
    TLongitudeRange GetLongitudeRange() const override;

protected:
    bool UnprojectClosedForm(int count, const TModelPoint *src, TModelPoint *dst) const override;
};
