#pragma once

#include "library/data/backends/BackEndStartup.h"
#include "library/data/tests/TestBackEnd.h"

// The test layer with every back-end registered, once per process.
inline void EnsureRemoteTestLayer()
{
    EnsureTestLayer();
    static const bool registered = [] {
        RegisterDataBackEnds();
        return true;
    }();
    (void)registered;
}
