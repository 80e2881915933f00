#pragma once

#include "library/geometry/projections/conic/ConicProjection.h"

// The conformal cone of the sphere of the prime vertical radius at the standard parallel,
// stretched by the scale factor.
class TConformalConicProjection : public TConicProjection
{
    ROAD_PROJECTION_CLASS

public:
    TConformalConicProjection();

    static void GetInfo(TProjectionInfo &info);
    // After the inherited page, the scale factor once more at the root of the page.
    void FillProperties(TProperties *Properties) override;

protected:
    TCone MakeCone() const override;
};
