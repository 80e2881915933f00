#pragma once

#include "library/data/params/LinkedParamsRows.h"
#include "library/trees/properties/Property.h"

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
    dpiAdoDatasetGroup,
    dpiAdoCacheSize,
    dpiAdoClientCursor,
    dpiAdoLockType,
    dpiAdoMaxRecords,
    dpiAdoQueryGroup,
    dpiAdoQuerySQL,
    dpiAdoTableGroup,
    dpiAdoTableName,
    dpiAdoTableDirect,
    dpiAdoTableReadOnly,
    dpiAdoCommandGroup,
    dpiAdoCommandText,
    dpiAdoCommandType,
    dpiAdoCommandTimeout,
    dpiBdeDatasetGroup,
    dpiBdeAutoRefresh,
    dpiBdeCachedUpdates,
    dpiBdeTableGroup,
    dpiBdeTableName,
    dpiBdeExclusive,
    dpiBdeTableReadOnly,
    dpiBdeQueryGroup,
    dpiBdeQuerySQL,
    dpiBdeRequestLive,
    dpiBdeProcGroup,
    dpiBdeProcName,
    dpiAdoProcGroup,
    dpiAdoProcName,
    dpiBackEndRowsEnd,
};
static_assert(dpiBackEndRowsEnd <= DataPropertyIdCount, "the block of property ids is too small");

// Whether property is the row of index on a back-end page.
inline bool IsBackEndRow(const TProperty &property, int index)
{
    return property.Ids[0] != 0 && property.Ids[0] == DataPropertyId(index);
}
