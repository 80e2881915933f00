#pragma once

class TTitleImportState;

// The sections that describe the road as a whole along its length, each a chain of
// stretches with one dictionary key; each gives the number of objects it made.
int ImportRoadCategories(TTitleImportState &state);
int ImportRoadDistricts(TTitleImportState &state);
int ImportRoadSettlements(TTitleImportState &state);
// Merges the organisations of two source tables into one partition of the road first, then
// makes its stretches; an error while making them ends the title's import.
int ImportServiceOrganizations(TTitleImportState &state);
