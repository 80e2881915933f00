#pragma once

#include "library/geometry/projections/conic/ConicProjection.h"

// The cone equidistant along the meridians with distortions of equal size on the outer and
// the middle parallels.
class TEquidistant4ConicProjection : public TConicProjection
{
    ROAD_PROJECTION_CLASS

public:
    TEquidistant4ConicProjection();

    static void GetInfo(TProjectionInfo &info);

protected:
    TCone MakeCone() const override;
};
