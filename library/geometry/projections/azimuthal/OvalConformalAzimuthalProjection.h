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
    // The hemisphere about the centre, within 90 degrees of the central meridian: its image is
    // a disc, the other hemisphere's runs to infinity.
    TLongitudeRange GetLongitudeRange() const override;
    // It lays no point on a rim: the family's new pole is not used.
    bool IsShown(const TModelPoint &Point) const override;

protected:
    bool UnprojectClosedForm(int count, const TModelPoint *src, TModelPoint *dst) const override;
};
