#pragma once

class UnitStartup;

// The projection unit: its start-up registers the projection classes in their list order,
// its finalization empties the registry.
void InitializeProjectionUnit();
void FinalizeProjectionUnit();
void AddProjectionUnit(UnitStartup &units);
