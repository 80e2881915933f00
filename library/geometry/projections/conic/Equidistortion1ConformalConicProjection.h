#pragma once

#include "library/geometry/projections/conic/ConicProjection.h"

// The conformal cone with equal scales on the south and north parallel, true to scale on the
// standard parallel.
class TEquidistortion1ConformalConicProjection : public TConicProjection
{
    ROAD_PROJECTION_CLASS

public:
    TEquidistortion1ConformalConicProjection();

    static void GetInfo(TProjectionInfo &info);

protected:
    TCone MakeCone() const override;
};
