/*
 * Announces the BDE back-end: first its database class, then the table, query and stored procedure
 * classes that can live in it, each registered against that same database class object.
 */
#include "library/data/backends/BackEndStartup.h"
#include "library/data/backends/bde/LinkedBDEDatabase.h"
#include "library/data/backends/bde/LinkedBDEQuery.h"
#include "library/data/backends/bde/LinkedBDEStoredProc.h"
#include "library/data/backends/bde/LinkedBDETable.h"
#include "library/data/registry/LinkedClasses.h"

void RegisterBDEBackEnd()
{
    RegisterLinkedDatabaseClass(TLinkedBDEDatabase::Class());
    RegisterLinkedDatasetClass(TLinkedBDEDatabase::Class(), TLinkedBDETable::Class());
    RegisterLinkedDatasetClass(TLinkedBDEDatabase::Class(), TLinkedBDEQuery::Class());
    RegisterLinkedDatasetClass(TLinkedBDEDatabase::Class(), TLinkedBDEStoredProc::Class());
}
