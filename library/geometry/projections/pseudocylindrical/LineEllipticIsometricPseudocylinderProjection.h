#pragma once

#include "library/geometry/projections/WorldProjection.h"

// The elliptical pseudocylinder with a pole line: the auxiliary angle is the series estimate
// T(pi sin phi) / 3 itself.
class TLineEllipticIsometricPseudocylinderProjection : public TWorldProjection
{
    ROAD_PROJECTION_CLASS

public:
    TLineEllipticIsometricPseudocylinderProjection();

    static void GetInfo(TProjectionInfo &info);
    void Project(int count, const TModelPoint *src, TModelPoint *dst) const override;

protected:
    bool UnprojectClosedForm(int count, const TModelPoint *src, TModelPoint *dst) const override;
};
