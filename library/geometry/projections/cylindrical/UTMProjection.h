#pragma once

#include "library/geometry/projections/cylindrical/GaussKrugerProjection.h"

// UTM (Gauss-Boaga): the Gauss-Krüger series with the central scale factor 0.9996. The zone's
// false easting of 500000 m is the user's OffsetX.
class TUTMProjection : public TGaussKrugerProjection
{
    ROAD_PROJECTION_CLASS

public:
    static void GetInfo(TProjectionInfo &info);
    double GetCentralScaleFactor() const override;
};
