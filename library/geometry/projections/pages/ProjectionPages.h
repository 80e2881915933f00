#pragma once

#include "library/trees/properties/PropertyRanges.h"

class TProperty;

// Copies an edited row's value into the process-wide default of its parameter, so that the
// next new projection starts from it. Angle rows hold radians: the defaults kept in degrees
// get degrees, the plane rotation's angle stays in radians. Ids without a default are ignored.
void StoreProjectionParamDefault(TProperty *Property);

// The range of the real-number rows of lengths: 0 to 1.7e308, step 1.
inline TPropertyDoubleRange ProjectionLengthRange()
{
    return MakePropertyDoubleRange(0, 1.7e308, 1);
}
