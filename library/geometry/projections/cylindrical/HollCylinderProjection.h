/*
 * Maps latitude by the tangent of its half, scaled so that both axes are true on the standard
 * parallel, with a closed-form inverse.
 */
#pragma once

#include "library/geometry/projections/WorldProjection.h"

// Gall's stereographic cylinder secant along the standard parallel.
class THollCylinderProjection : public TWorldProjection
{
    ROAD_PROJECTION_CLASS

public:
    THollCylinderProjection();

    static void GetInfo(TProjectionInfo &info);
    void Project(int count, const TModelPoint *src, TModelPoint *dst) const override;

protected:
    bool UnprojectClosedForm(int count, const TModelPoint *src, TModelPoint *dst) const override;
};
