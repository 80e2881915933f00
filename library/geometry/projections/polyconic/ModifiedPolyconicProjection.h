#pragma once

#include "library/geometry/projections/WorldProjection.h"

// The modified polyconic projection of the sheets of four degrees of latitude, from the south
// and north parallel and the scale factor. Its series are kept as the sheets drawn with it
// were made: q takes a quarter of the latitude difference in radians, and the scale factor
// stretches Y only.
class TModifiedPolyconicProjection : public TWorldProjection
{
    ROAD_PROJECTION_CLASS

public:
    TModifiedPolyconicProjection();

    static void GetInfo(TProjectionInfo &info);
    void Project(int count, const TModelPoint *src, TModelPoint *dst) const override;

protected:
    bool UnprojectClosedForm(int count, const TModelPoint *src, TModelPoint *dst) const override;
};
