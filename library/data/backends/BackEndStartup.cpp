#include "library/data/backends/BackEndStartup.h"

void RegisterDataBackEnds()
{
    RegisterBDEBackEnd();
    RegisterADOBackEnd();
    RegisterRDSBackEnd();
    RegisterRemoteBackEnd();
}
