#pragma once

#include "library/geometry/projections/WorldProjection.h"

// Gauss-Krüger: the transverse Mercator on the ellipsoid by the classic series in the longitude
// difference, up to 45 degrees from the central meridian.
class TGaussKrugerProjection : public TWorldProjection
{
    ROAD_PROJECTION_CLASS

public:
    TGaussKrugerProjection();

    static void GetInfo(TProjectionInfo &info);
    void Project(int count, const TModelPoint *src, TModelPoint *dst) const override;
    // The zone within 45 degrees of the central meridian: farther points pile up on its edge.
    TLongitudeRange GetLongitudeRange() const override;

    // The scale on the central meridian.
    virtual double GetCentralScaleFactor() const;

protected:
    bool UnprojectClosedForm(int count, const TModelPoint *src, TModelPoint *dst) const override;
};
