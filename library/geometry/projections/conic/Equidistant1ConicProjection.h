#pragma once

#include "library/geometry/projections/conic/ConicProjection.h"

// The cone equidistant along the meridians, tangent along the standard parallel.
class TEquidistant1ConicProjection : public TConicProjection
{
    ROAD_PROJECTION_CLASS

public:
    TEquidistant1ConicProjection();

    static void GetInfo(TProjectionInfo &info);

protected:
    TCone MakeCone() const override;
};
