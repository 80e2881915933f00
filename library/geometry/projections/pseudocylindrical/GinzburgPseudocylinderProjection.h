/*
 * Declares a projection without parameters of its own: the constructor selects the sphere, and the
 * two overrides are inverse polynomial mappings between degrees and plane coordinates.
 */
#pragma once

#include "library/geometry/projections/WorldProjection.h"

// The arbitrary polynomial pseudocylinder of TsNIIGAiK (Ginzburg).
class TGinzburgPseudocylinderProjection : public TWorldProjection
{
    ROAD_PROJECTION_CLASS

public:
    TGinzburgPseudocylinderProjection();

    static void GetInfo(TProjectionInfo &info);
    void Project(int count, const TModelPoint *src, TModelPoint *dst) const override;

protected:
    bool UnprojectClosedForm(int count, const TModelPoint *src, TModelPoint *dst) const override;
};
