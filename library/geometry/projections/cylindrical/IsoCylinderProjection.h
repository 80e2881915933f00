#pragma once

#include "library/geometry/projections/WorldProjection.h"

// The equal-area cylinder true to scale on the equator (Lambert).
class TIsoCylinderProjection : public TWorldProjection
{
    ROAD_PROJECTION_CLASS

public:
    TIsoCylinderProjection();

    static void GetInfo(TProjectionInfo &info);
    void Project(int count, const TModelPoint *src, TModelPoint *dst) const override;

protected:
    bool UnprojectClosedForm(int count, const TModelPoint *src, TModelPoint *dst) const override;
};
