#pragma once

class TTitleImportState;

// The sections that describe the road's cross-section; each gives the number it counted.
// Driveways: each a segment of its own with its carriageway when a cover is known.
int ImportDriveways(TTitleImportState &state);
// Pavement covers: contiguous rows of the same cover name make one object; the last cover is
// saved after the rows, and an error there ends the title's import.
int ImportPavementCovers(TTitleImportState &state);
// Carriageway widths: contiguous rows of the same width on the same cover make one object.
// Runs after the covers, whose keys it takes.
int ImportCarriagewayWidths(TTitleImportState &state);
// Shoulders of the left and then the right side: layers over a partition of the road, one
// object per stretch of the same layers. Counts rows; an error while writing the objects
// ends the title's import.
int ImportShoulders(TTitleImportState &state);
