/*
 * Declares a projection without parameters of its own; the constructor selects the sphere, and
 * both directions pass through one auxiliary angle, so their constants must match.
 */
#pragma once

#include "library/geometry/projections/WorldProjection.h"

// Kavraisky's equal-area sinusoidal pseudocylinder with a pole line.
class TKavraiSinusoidalIsometricPseudocylinderProjection : public TWorldProjection
{
    ROAD_PROJECTION_CLASS

public:
    TKavraiSinusoidalIsometricPseudocylinderProjection();

    static void GetInfo(TProjectionInfo &info);
    void Project(int count, const TModelPoint *src, TModelPoint *dst) const override;

protected:
    bool UnprojectClosedForm(int count, const TModelPoint *src, TModelPoint *dst) const override;
};
