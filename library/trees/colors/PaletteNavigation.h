#pragma once

#include "library/controls/drawing/Palettes.h"
#include "platform/base/Color.h"

// The palette page's 16 x 16 grid over the 51 palettes: which cells exist and where the arrow
// and page keys lead.
constexpr int PaletteGridSize = 16;
// Palette 1 holds the 216 web colours: its cells after 215 are beyond it.
constexpr int WebPalette = 1;

struct TPaletteCell
{
    int Palette = 0;
    int Row = 0;
    int Column = 0;
    int Index() const { return Row * PaletteGridSize + Column; }
    bool operator==(const TPaletteCell &) const = default;
};

int PaletteCellCount(int palette);
bool IsBeyondPalette(int palette, int cell);
// The last row that holds the column in the palette.
int LastRowOfColumn(int palette, int column);
// The colour a cell shows: the web colour of its index on palette 1, else the palette sampled
// at index / 255.
TColor PaletteCellColor(int palette, int cell);

enum TPaletteKey { pnLeft, pnUp, pnRight, pnDown, pnPageUp, pnPageDown };

// The cell after a key; false when the move is impossible (the cell stays).
bool MovePaletteCell(TPaletteCell &cell, TPaletteKey key);
// On palette 1 a cell beyond the palette moves up to the last row of its column.
TPaletteCell FitCellToPalette(TPaletteCell cell);
