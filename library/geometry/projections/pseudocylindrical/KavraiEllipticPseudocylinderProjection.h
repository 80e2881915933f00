/*
 * Declares a projection whose shape depends on StandardParallel, which both directions read anew
 * on each call. Meridians are equally spaced along a parallel, since X is proportional to
 * longitude.
 */
#pragma once

#include "library/geometry/projections/WorldProjection.h"

// Kavraisky's arbitrary elliptical pseudocylinder, true along the standard parallel.
class TKavraiEllipticPseudocylinderProjection : public TWorldProjection
{
    ROAD_PROJECTION_CLASS

public:
    TKavraiEllipticPseudocylinderProjection();

    static void GetInfo(TProjectionInfo &info);
    void Project(int count, const TModelPoint *src, TModelPoint *dst) const override;

protected:
    bool UnprojectClosedForm(int count, const TModelPoint *src, TModelPoint *dst) const override;
};
