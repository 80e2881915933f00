/*
 * Compares a row's first id; 0, the unregistered value, never matches.
 */
#include "library/data/registry/PageRows.h"

#include "library/trees/properties/Property.h"

bool IsDataRow(const TProperty &property, TDataPropertyIndex index)
{
    return property.Ids[0] == DataPropertyId(index) && property.Ids[0] != 0;
}
