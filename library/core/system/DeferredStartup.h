#pragma once

#include <cstdint>
#include <vector>

// Procedures that units queue at start-up for a host to run later. Nothing in this program
// runs them; a host that embeds the library calls RunDeferredStartup.
using TUnitProc = void (*)();

struct TDeferredStartupEntry
{
    TUnitProc Proc = nullptr;
    std::uint8_t Flag = 0;
};

// Appends the procedure with its flag; a null procedure is ignored.
void RegisterUnitProc(TUnitProc proc, std::uint8_t flag);
const std::vector<TDeferredStartupEntry> &DeferredStartupList();
// Runs the queued procedures in the order they were queued.
void RunDeferredStartup();
// Empties the list (at shut-down).
void ClearDeferredStartupList();
