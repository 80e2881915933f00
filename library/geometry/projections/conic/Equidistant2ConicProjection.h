#pragma once

#include "library/geometry/projections/conic/ConicProjection.h"

// The cone equidistant along the meridians with the cone constant of the standard parallel and
// equal scales on two parallels about the mean of the south and north parallel.
class TEquidistant2ConicProjection : public TConicProjection
{
    ROAD_PROJECTION_CLASS

public:
    TEquidistant2ConicProjection();

    static void GetInfo(TProjectionInfo &info);

protected:
    TCone MakeCone() const override;
};
