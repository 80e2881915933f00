/*
 * Enters the ADO database class in the registry of linked classes, then pairs that class with each
 * of its four dataset classes: dataset, table, query and stored procedure. Every pairing names the
 * database class first and the dataset class second.
 */
#include "library/data/backends/BackEndStartup.h"
#include "library/data/backends/ado/LinkedADODatabase.h"
#include "library/data/backends/ado/LinkedADODataset.h"
#include "library/data/backends/ado/LinkedADOQuery.h"
#include "library/data/backends/ado/LinkedADOStoredProc.h"
#include "library/data/backends/ado/LinkedADOTable.h"
#include "library/data/registry/LinkedClasses.h"

void RegisterADOBackEnd()
{
    RegisterLinkedDatabaseClass(TLinkedADODatabase::Class());
    RegisterLinkedDatasetClass(TLinkedADODatabase::Class(), TLinkedADODataset::Class());
    RegisterLinkedDatasetClass(TLinkedADODatabase::Class(), TLinkedADOTable::Class());
    RegisterLinkedDatasetClass(TLinkedADODatabase::Class(), TLinkedADOQuery::Class());
    RegisterLinkedDatasetClass(TLinkedADODatabase::Class(), TLinkedADOStoredProc::Class());
}
