#include "library/data/automation/TwinTypes.h"

#include "library/core/automation/SharedTwinTypes.h"
#include "library/data/automation/BackEndDatasetTwins.h"
#include "library/data/automation/CDatabaseInterface.h"
#include "library/data/automation/CDatabaseInterfaces.h"
#include "library/data/automation/CDataset.h"
#include "library/data/automation/CField.h"
#include "library/data/automation/CLinkedDatabase.h"
#include "library/data/automation/CLinkedParams.h"

void RegisterDataTwinTypes()
{
    RegisterSharedTwinTypes<TComAutoObject, TCDatabaseInterfaces, TCDatabaseInterface, TCLinkedDatabase,
                            TCLinkedDatabaseItem, TCLinkedDatabaseFolder, TCLinkedDataset, TCLinkedParams, TCDataset,
                            TCField>();
}
