#pragma once

#include "library/geometry/projections/WorldProjection.h"

// Mollweide: the equal-area elliptical pseudocylinder with point poles. The auxiliary angle
// comes from Newton steps, exact at the poles.
class TPointEllipticIsometricPseudocylinderProjection : public TWorldProjection
{
    ROAD_PROJECTION_CLASS

public:
    TPointEllipticIsometricPseudocylinderProjection();

    static void GetInfo(TProjectionInfo &info);
    void Project(int count, const TModelPoint *src, TModelPoint *dst) const override;

protected:
    bool UnprojectClosedForm(int count, const TModelPoint *src, TModelPoint *dst) const override;
};
