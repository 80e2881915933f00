/*
 * Runs registered units forward and back, with initialized marking how far start-up got.
 */
#include "platform/base/UnitStartup.h"

void UnitStartup::Add(const QString &unitName, Procedure initialization, Procedure finalization)
{
    units.push_back({unitName, std::move(initialization), std::move(finalization)});
}

void UnitStartup::InitializeAll()
{
    while (initialized < units.size()) {
        const Unit &unit = units[initialized];
        if (unit.Initialization)
            unit.Initialization();
        // Counted only after success, so a unit that throws is not finalized.
        ++initialized;
    }
}

void UnitStartup::FinalizeAll()
{
    while (initialized > 0) {
        const Unit &unit = units[--initialized];
        if (unit.Finalization)
            unit.Finalization();
    }
}
