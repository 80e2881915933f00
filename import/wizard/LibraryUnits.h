#pragma once

class UnitStartup;

// The library's units in the order the program starts them: each registers what it provides
// (formats, file types, back-ends, layer and projection classes) and releases it at the end.
void AddLibraryUnits(UnitStartup &units);
