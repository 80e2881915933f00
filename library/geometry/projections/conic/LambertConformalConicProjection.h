#pragma once

#include "library/geometry/projections/conic/ConicProjection.h"

// Lambert's conformal cone with the apex at N cot phi0 above the equator's centre. Its
// radius C U^-alpha lacks the factor U(phi0)^alpha of a true standard parallel: the scale there
// is U(phi0)^-alpha (0.538 at 45 degrees on Krassovsky's ellipsoid), which the maps made with it
// rely on.
class TLambertConformalConicProjection : public TConicProjection
{
    ROAD_PROJECTION_CLASS

public:
    TLambertConformalConicProjection();

    static void GetInfo(TProjectionInfo &info);

protected:
    TCone MakeCone() const override;
};
