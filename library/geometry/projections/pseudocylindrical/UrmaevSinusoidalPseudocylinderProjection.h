#pragma once

#include "library/geometry/projections/WorldProjection.h"

// Urmaev's arbitrary sinusoidal pseudocylinder for ocean maps, with small area distortion.
class TUrmaevSinusoidalPseudocylinderProjection : public TWorldProjection
{
    ROAD_PROJECTION_CLASS

public:
    TUrmaevSinusoidalPseudocylinderProjection();

    static void GetInfo(TProjectionInfo &info);
    void Project(int count, const TModelPoint *src, TModelPoint *dst) const override;

protected:
    bool UnprojectClosedForm(int count, const TModelPoint *src, TModelPoint *dst) const override;
};
