#pragma once

#include "library/browsers/items/BrowserItem.h"

#include <cstdint>

class TBrowserItems;
class TDataSet;
class TProperties;
class TProperty;

// The first id of every row made for a record: (DBFieldPropertyId, 0, the item's place in its
// list, the item's view kind). Taken from the process-wide counter on first use.
std::int32_t DBFieldPropertyId();

// Adds a row per shown item of the current record (separators become group headings over the
// items that follow them). Rows are read-only unless the list is editable (not readOnly), the
// dataset can be modified and the field is not read-only.
void FillRecordProperties(TDataSet *dataSet, TProperties *properties, const TBrowserItems *items,
                          bool readOnly, bool showHidden, TDisplayLabelStyle labelStyle);

// Writes an edited row back into its field, the dataset put into edit first when it browses,
// and posts when asked. False for a row not made by FillRecordProperties from these items, a
// dataset that is not open, or a field that is gone. A row cleared to no value writes NULL.
// Errors of the dataset pass to the caller.
bool PostRecordProperty(TDataSet *dataSet, TProperty *property, const TBrowserItems &items, bool post);
