#pragma once

#include "library/data/registry/DataLayerStartup.h"

// The four rows every parameter list shares; the second id of each is the parameter's index.
enum TParamRowIndex : int {
    dpiParamGroup = dpiFirstBackEnd,
    dpiParamName,
    dpiParamType,
    dpiParamValue,
};
