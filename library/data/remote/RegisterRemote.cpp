/*
 * Registers the four concrete remote database classes and the client dataset with the library's
 * class registry.
 */
#include "library/data/backends/BackEndStartup.h"
#include "library/data/registry/LinkedClasses.h"
#include "library/data/remote/LinkedClientDataset.h"
#include "library/data/remote/LinkedDCOMDatabase.h"
#include "library/data/remote/LinkedOLEnterpriseDatabase.h"
#include "library/data/remote/LinkedSocketDatabase.h"
#include "library/data/remote/LinkedWebDatabase.h"

void RegisterRemoteBackEnd()
{
    RegisterLinkedDatabaseClass(TLinkedDCOMDatabase::Class());
    RegisterLinkedDatabaseClass(TLinkedSocketDatabase::Class());
    RegisterLinkedDatabaseClass(TLinkedWebDatabase::Class());
    RegisterLinkedDatabaseClass(TLinkedOLEnterpriseDatabase::Class());
    // Tied to the common ancestor of the four classes above rather than to each of them in turn.
    RegisterLinkedDatasetClass(TLinkedRemoteDatabase::Class(), TLinkedClientDataset::Class());
}
