#pragma once

#include "library/geometry/projections/WorldProjection.h"

// Wiechel's equal-area pseudoazimuthal projection of the sphere in the polar aspect; the
// longitude is taken as it is, without a central meridian.
class TVihelPseudoazimuthalProjection : public TWorldProjection
{
    ROAD_PROJECTION_CLASS

public:
    TVihelPseudoazimuthalProjection();

    static void GetInfo(TProjectionInfo &info);
    void Project(int count, const TModelPoint *src, TModelPoint *dst) const override;

protected:
    bool UnprojectClosedForm(int count, const TModelPoint *src, TModelPoint *dst) const override;
};
