#pragma once

#include "library/geometry/projections/conic/ConicProjection.h"

// The cone equidistant along the meridians with the cone constant K2 / 100 and the equator
// at S(90) + K1 from the apex.
class TEquidistantConicProjection : public TConicProjection
{
    ROAD_PROJECTION_CLASS

public:
    TEquidistantConicProjection();

    static void GetInfo(TProjectionInfo &info);

protected:
    TCone MakeCone() const override;
};
