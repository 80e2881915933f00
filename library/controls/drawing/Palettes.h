#pragma once

#include "platform/base/Color.h"

#include <QString>

// The 51 named palettes that colour pickers, legends and map renderers sample as gradients.
constexpr int PaletteCount = 51;

// The palette's name; empty for an index outside 0..50.
QString GetPaletteName(int Index);

// The palette sampled at T: 0 is its first entry, 1 its last. Palettes 0 to 3 give the entry
// at or below T; the others blend the two neighbouring entries. T outside 0..1 gives the end
// entries; a palette index outside 0..50 gives black.
TColor PaletteColor(int Palette, double T);
// PaletteColor at A / (A + B); black when A + B is 0.
TColor PaletteColorByRatio(int A, int B, int Palette);

// Entry Index of the 216-colour web cube (white first, black last); clNone outside 0..215.
TColor WebSafeColor(int Index);
