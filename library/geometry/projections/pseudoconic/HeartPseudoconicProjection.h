#pragma once

#include "library/geometry/projections/WorldProjection.h"

// Stab-Werner's heart-shaped pseudoconic projection of the sphere: the parallels are arcs about
// the north pole at their true distance from it, true along every parallel.
class THeartPseudoconicProjection : public TWorldProjection
{
    ROAD_PROJECTION_CLASS

public:
    THeartPseudoconicProjection();

    static void GetInfo(TProjectionInfo &info);
    void Project(int count, const TModelPoint *src, TModelPoint *dst) const override;

protected:
    bool UnprojectClosedForm(int count, const TModelPoint *src, TModelPoint *dst) const override;
};
