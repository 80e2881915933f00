/*
 * Keeps one process-wide list of procedures, created on first use so that static initialisers can
 * already add to it. Running the list does not empty it: a second run calls the same procedures
 * again until the list is cleared.
 */
#include "library/core/system/DeferredStartup.h"

namespace {

std::vector<TDeferredStartupEntry> &Entries()
{
    static std::vector<TDeferredStartupEntry> entries;
    return entries;
}

} // namespace

void RegisterUnitProc(TUnitProc proc, std::uint8_t flag)
{
    if (proc)
        Entries().push_back({proc, flag});
}

const std::vector<TDeferredStartupEntry> &DeferredStartupList()
{
    return Entries();
}

void RunDeferredStartup()
{
    // By index: a procedure may queue further ones.
    for (std::size_t i = 0; i < Entries().size(); ++i)
        Entries()[i].Proc();
}

void ClearDeferredStartupList()
{
    Entries().clear();
}
