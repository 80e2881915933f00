#pragma once

#include "library/data/registry/DataLayerStartup.h"

#include <vector>

class TProperty;

// The key of a row of the layer's pages.
inline std::vector<std::int32_t> DataRowKey(TDataPropertyIndex index)
{
    return {DataPropertyId(index)};
}

// Whether property is the row of index.
bool IsDataRow(const TProperty &property, TDataPropertyIndex index);
