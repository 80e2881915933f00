/*
 * Seeds a new general matrix with the process-wide default elements and then inverts it.
 */
#include "library/geometry/projections/matrix/AffineProjection.h"

#include "library/geometry/projections/ProjectionDefaults.h"

ROAD_DEFINE_PROJECTION_CLASS(TAffineProjection)

TAffineProjection::TAffineProjection()
{
    const TProjectionParamDefaults &defaults = ProjectionParamDefaults();
    P11 = defaults.P11;
    P12 = defaults.P12;
    P21 = defaults.P21;
    P22 = defaults.P22;
    P31 = defaults.P31;
    P32 = defaults.P32;
    P33 = defaults.P33;
    // The base constructor inverted the matrix before these assignments; Project would keep using
    // that stale inverse without this call.
    UpdateForwardMatrix();
}
