#pragma once

#include "library/geometry/projections/conic/ConicProjection.h"

// The cone equidistant along the meridians with equal distortions on the outer parallels that
// keeps the area of the belt between them.
class TEquidistant5ConicProjection : public TConicProjection
{
    ROAD_PROJECTION_CLASS

public:
    TEquidistant5ConicProjection();

    static void GetInfo(TProjectionInfo &info);

protected:
    TCone MakeCone() const override;
};
