#pragma once

class TTitleImportState;

// The sections of roadside objects that lie along a stretch of the road; each source row
// becomes one object of the title, and each section gives the number of rows it completed.
int ImportFences(TTitleImportState &state);
// Lighting stretches with their poles spread evenly along them (the poles are not counted).
int ImportLightingStretches(TTitleImportState &state);
int ImportSidewalks(TTitleImportState &state);
int ImportGreenPlantings(TTitleImportState &state);
int ImportProblemStretches(TTitleImportState &state);
int ImportSnowProtection(TTitleImportState &state);
int ImportDrainage(TTitleImportState &state);
// Speed-change lanes and other auxiliary lanes.
int ImportSpeedChangeLanes(TTitleImportState &state);
int ImportPlanCurves(TTitleImportState &state);
