#include "library/data/backends/BackEndStartup.h"
#include "library/data/backends/bde/LinkedBDEDatabase.h"
#include "library/data/registry/LinkedClasses.h"

void RegisterBDEBackEnd()
{
    RegisterLinkedDatabaseClass(TLinkedBDEDatabase::Class());
}
