#pragma once

#include "library/geometry/projections/pseudoazimuthal/GinzburgPseudoazimuthalProjection.h"

// Ginzburg's pseudoazimuthal projection with the effect of convexity: rho = 2 R sin(z / 2).
class TGinzburg1PseudoazimuthalProjection : public TGinzburgPseudoazimuthalProjection
{
    ROAD_PROJECTION_CLASS

public:
    TGinzburg1PseudoazimuthalProjection();

    static void GetInfo(TProjectionInfo &info);
};
