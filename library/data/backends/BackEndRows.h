#pragma once

#include "library/data/params/LinkedParamsRows.h"

// The rows of the back-ends' database pages, after the parameter rows.
enum TBackEndRowIndex : int {
    dpiAdoGroup = dpiParamValue + 1,
    dpiAdoConnectionString,
    dpiAdoPartsGroup,
    dpiAdoPart,
    dpiRdsGroup,
    dpiRdsComputerName,
    dpiRdsServerName,
    dpiRdsInternetTimeout,
    dpiBdeGroup,
    dpiBdeAlias,
    dpiBdeDirectory,
    dpiBdeDriver,
    dpiBdeAllParams,
    dpiBdeParamsGroup,
    dpiBdeParam,
};
