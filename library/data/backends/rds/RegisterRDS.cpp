/*
 * Registers the RDS database class and pairs it with the ADO dataset class, which serves as its
 * dataset definition.
 */
#include "library/data/backends/BackEndStartup.h"
#include "library/data/backends/ado/LinkedADODataset.h"
#include "library/data/backends/rds/LinkedRDSDatabase.h"
#include "library/data/registry/LinkedClasses.h"

void RegisterRDSBackEnd()
{
    RegisterLinkedDatabaseClass(TLinkedRDSDatabase::Class());
    RegisterLinkedDatasetClass(TLinkedRDSDatabase::Class(), TLinkedADODataset::Class());
}
