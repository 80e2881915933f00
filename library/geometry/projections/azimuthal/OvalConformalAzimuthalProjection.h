#pragma once

#include "library/geometry/projections/azimuthal/AzimuthalProjection.h"

// The conformal azimuthal projection of round territories away from the poles: the equatorial
// stereographic projection of the conformal sphere, true to scale where the middle meridian and
// parallel cross. It keeps the pole and rotation of the family but does not use them.
class TOvalConformalAzimuthalProjection : public TAzimuthalProjection
{
    ROAD_PROJECTION_CLASS

public:
    TOvalConformalAzimuthalProjection();

    static void GetInfo(TProjectionInfo &info);
    void Project(int count, const TModelPoint *src, TModelPoint *dst) const override;

protected:
    bool UnprojectClosedForm(int count, const TModelPoint *src, TModelPoint *dst) const override;
};
