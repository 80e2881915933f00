/*
 * Registers the four browser twin types together; a further twin that members hand out to scripts
 * would join this list.
 */
#include "library/browsers/automation/TwinTypes.h"

#include "library/browsers/automation/CBrowserItem.h"
#include "library/browsers/automation/CBrowserItems.h"
#include "library/browsers/automation/CCalcField.h"
#include "library/browsers/automation/CCalcFields.h"
#include "library/core/automation/SharedTwinTypes.h"

void RegisterBrowserTwinTypes()
{
    RegisterSharedTwinTypes<TCBrowserItems, TCBrowserItem, TCCalcFields, TCCalcField>();
}
