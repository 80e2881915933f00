#pragma once

#include "library/geometry/projections/azimuthal/AuthalicAzimuthalProjection.h"

// Lambert's equal-area azimuthal projection true to scale along the standard parallel:
// k = cos((90 - phi0) / 2), at least 1e-5.
class TAuthalic1AzimuthalProjection : public TAuthalicAzimuthalProjection
{
    ROAD_PROJECTION_CLASS

public:
    TAuthalic1AzimuthalProjection();

    static void GetInfo(TProjectionInfo &info);

protected:
    void UpdateDerivedFactors() const override;
};
