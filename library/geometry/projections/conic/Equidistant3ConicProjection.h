#pragma once

#include "library/geometry/projections/conic/ConicProjection.h"

// The cone equidistant along the meridians, true to scale on two parallels about the mean of
// the south and north parallel.
class TEquidistant3ConicProjection : public TConicProjection
{
    ROAD_PROJECTION_CLASS

public:
    TEquidistant3ConicProjection();

    static void GetInfo(TProjectionInfo &info);

protected:
    TCone MakeCone() const override;
};
