#pragma once

class TTitleImportState;

// The road signs of the road (ELEM_01), then its kilometre posts (ELEM_126) wherever no
// kilometre sign stands within 0.01 km; gives the number of signs of both made.
int ImportRoadSigns(TTitleImportState &state);

// How a sign is mounted, from its side code (KOD_SPR29_1, or KOD_SPR29 when that is 0) and
// its location code (KOD_SPR162).
int SignMountingCode(int side, int location);
