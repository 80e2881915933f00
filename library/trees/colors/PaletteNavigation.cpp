/*
 * Treats the palettes as one chain of cells that the keys walk through, and gives the colour of a
 * cell. A cell's index is row * 16 + column. Palette 1 ends early, so moves that enter it or leave
 * it ask for its cell count or last rows instead of assuming a full grid. The functions keep no
 * state; the caller holds the cell.
 */
#include "library/trees/colors/PaletteNavigation.h"

#include "library/controls/drawing/Palettes.h"

int PaletteCellCount(int palette)
{
    return palette == WebPalette ? 216 : PaletteGridSize * PaletteGridSize;
}

bool IsBeyondPalette(int palette, int cell)
{
    return cell >= PaletteCellCount(palette);
}

int LastRowOfColumn(int palette, int column)
{
    if (palette != WebPalette)
        return PaletteGridSize - 1;
    // 216 cells are 13 full rows and 8 more, so row 13 holds columns 0 to 7 only.
    return column < 8 ? 13 : 12;
}

TColor PaletteCellColor(int palette, int cell)
{
    if (palette == WebPalette)
        return WebSafeColor(cell);
    return PaletteColorByRatio(cell, 255 - cell, palette);
}

TPaletteCell FitCellToPalette(TPaletteCell cell)
{
    // On palette 1, row 15 column 10 is index 250 and moves to row 12, index 202; column 3 would
    // move to row 13, index 211.
    if (IsBeyondPalette(cell.Palette, cell.Index()))
        cell.Row = LastRowOfColumn(cell.Palette, cell.Column);
    return cell;
}

namespace {

TPaletteCell LastCellOf(int palette)
{
    const int last = PaletteCellCount(palette) - 1;
    return {palette, last / PaletteGridSize, last % PaletteGridSize};
}

}  // namespace

// The cell is written only when the move succeeds. At the first cell of palette 0 and the last
// cell of the last palette, Left and Right return false.
bool MovePaletteCell(TPaletteCell &cell, TPaletteKey key)
{
    const int last = PaletteCellCount(cell.Palette) - 1;
    switch (key) {
    case pnPageUp:
    case pnPageDown: {
        const int palette = cell.Palette + (key == pnPageUp ? -1 : 1);
        if (palette < 0 || palette >= PaletteCount)
            return false;
        cell = FitCellToPalette({palette, cell.Row, cell.Column});
        return true;
    }
    case pnLeft:
        if (cell.Column > 0) {
            --cell.Column;
        } else if (cell.Row > 0) {
            --cell.Row;
            cell.Column = PaletteGridSize - 1;
        } else {
            if (cell.Palette == 0)
                return false;
            // Left from the first cell of palette 2 arrives at index 215 of palette 1, row 13
            // column 7.
            cell = LastCellOf(cell.Palette - 1);
        }
        return true;
    case pnUp:
        if (cell.Row > 0) {
            --cell.Row;
        } else {
            if (cell.Palette == 0)
                return false;
            cell = {cell.Palette - 1, LastRowOfColumn(cell.Palette - 1, cell.Column), cell.Column};
        }
        return true;
    case pnRight:
        // The last cell is tested before the end of the row, because on palette 1 it lies in
        // column 7, not 15.
        if (cell.Index() == last) {
            if (cell.Palette == PaletteCount - 1)
                return false;
            cell = {cell.Palette + 1, 0, 0};
        } else if (cell.Column == PaletteGridSize - 1) {
            ++cell.Row;
            cell.Column = 0;
        } else {
            ++cell.Column;
        }
        return true;
    case pnDown:
        if (cell.Row >= LastRowOfColumn(cell.Palette, cell.Column)) {
            if (cell.Palette == PaletteCount - 1)
                return false;
            cell = {cell.Palette + 1, 0, cell.Column};
        } else {
            ++cell.Row;
        }
        return true;
    }
    return false;
}
