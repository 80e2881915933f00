/*
 * Holds one lazily built set of defaults; resetting assigns in place, so references stay valid.
 */
#include "library/geometry/projections/ProjectionDefaults.h"

TProjectionParamDefaults &ProjectionParamDefaults()
{
    static TProjectionParamDefaults defaults;
    return defaults;
}

void ResetProjectionParamDefaults()
{
    ProjectionParamDefaults() = TProjectionParamDefaults{};
}
