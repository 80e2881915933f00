#pragma once

class TTitleImportState;

// The sections of roadside objects that stand at one kilometre of the road; each source row
// becomes one object of the title, and each section gives the number of rows it completed.
int ImportBusStops(TTitleImportState &state);
int ImportParkingPlaces(TTitleImportState &state);
int ImportUtilityLines(TTitleImportState &state);
int ImportTrafficLights(TTitleImportState &state);
int ImportRailwayCrossings(TTitleImportState &state);
// Service objects by their kind; a kind the target has no subtype for is skipped silently
// and not counted.
int ImportServiceObjects(TTitleImportState &state);
