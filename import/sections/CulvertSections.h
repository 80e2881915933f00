#pragma once

class TTitleImportState;

// Culverts: one culvert object per structure with its head, outlet and foundation
// properties, documents, defects and condition, and one section object per source section.
// Gives the number of culverts.
int ImportCulverts(TTitleImportState &state);
