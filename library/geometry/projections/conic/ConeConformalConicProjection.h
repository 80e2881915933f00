#pragma once

#include "library/geometry/projections/conic/ConicProjection.h"

// The conformal cone tangent along the standard parallel, true to scale there.
class TConeConformalConicProjection : public TConicProjection
{
    ROAD_PROJECTION_CLASS

public:
    TConeConformalConicProjection();

    static void GetInfo(TProjectionInfo &info);

protected:
    TCone MakeCone() const override;
};
