#pragma once

#include "library/geometry/projections/conic/ConicProjection.h"

// The conformal cone true to scale on two main parallels derived from the south and north
// parallel by the control coefficient K: phiS + (phiN - phiS) / K and phiS - (phiN - phiS) / K.
// The second lies south of the south parallel, as the description shown to the user states.
class TEquidistortion2ConformalConicProjection : public TConicProjection
{
    ROAD_PROJECTION_CLASS

public:
    TEquidistortion2ConformalConicProjection();

    static void GetInfo(TProjectionInfo &info);

    // The control coefficient; the variants fix it.
    double K = 7;

protected:
    TCone MakeCone() const override;
};
