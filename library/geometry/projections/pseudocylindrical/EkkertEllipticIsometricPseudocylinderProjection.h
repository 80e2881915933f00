#pragma once

#include "library/geometry/projections/WorldProjection.h"

// Eckert IV: the equal-area elliptical pseudocylinder whose pole line is half the equator. The
// auxiliary angle comes from a table of solved angles and one Newton step, exact at the poles.
class TEkkertEllipticIsometricPseudocylinderProjection : public TWorldProjection
{
    ROAD_PROJECTION_CLASS

public:
    TEkkertEllipticIsometricPseudocylinderProjection();

    static void GetInfo(TProjectionInfo &info);
    void Project(int count, const TModelPoint *src, TModelPoint *dst) const override;

protected:
    bool UnprojectClosedForm(int count, const TModelPoint *src, TModelPoint *dst) const override;
};
