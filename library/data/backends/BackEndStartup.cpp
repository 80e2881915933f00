#include "library/data/backends/BackEndStartup.h"

void RegisterDataBackEnds()
{
    RegisterADOBackEnd();
    RegisterRDSBackEnd();
}
