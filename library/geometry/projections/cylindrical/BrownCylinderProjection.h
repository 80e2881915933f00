/*
 * Declares a cylindrical projection of the sphere whose forward mapping and closed-form inverse
 * share the radius and offsets held by the instance.
 */
#pragma once

#include "library/geometry/projections/WorldProjection.h"

// Braun's stereographic cylinder from the equator.
class TBrownCylinderProjection : public TWorldProjection
{
    ROAD_PROJECTION_CLASS

public:
    TBrownCylinderProjection();

    static void GetInfo(TProjectionInfo &info);
    void Project(int count, const TModelPoint *src, TModelPoint *dst) const override;

protected:
    bool UnprojectClosedForm(int count, const TModelPoint *src, TModelPoint *dst) const override;
};
