#pragma once

#include "platform/base/Color.h"

#include <array>

// The colour selector's palette: 15 columns of 16 entries. Entry r of a column shows in grid
// row r (r 0, 1), r + 1 (r 2 .. 13) or r + 2 (r 14, 15); grid rows 2 and 15 separate them.
// Entries 14 and 15 of columns 0 .. 7 are the user colours; grid rows 16 and 17 of columns
// 8 .. 14 are the other-colour field.
constexpr int PaletteColumns = 15;
constexpr int UserColorCount = 16;

// The fixed palette colour of a grid cell above the user colours (grid rows 0 .. 14 except 2).
TColor PaletteColor(int col, int row);

// The kind of a grid cell.
enum class ColorCellKind { Palette, Separator, UserColor, OtherColorField, NoneCell };
ColorCellKind ColorCellKindAt(int col, int row, bool allowNone);
// The index of the user colour shown in a cell of grid rows 16, 17 and columns 0 .. 7.
inline int UserColorIndex(int col, int row)
{
    return (row - 16) * 8 + col;
}

// The sixteen user colours of the process, loaded from the settings on first use (white until
// then) and saved after every use of the colour dialog: section "Custom colors", values
// "Color #1" .. "Color #16".
using TUserColors = std::array<TColor, UserColorCount>;
const TUserColors &UserColors();
void LoadUserColors();
void SaveUserColors();
// Forgets the loaded colours (white again, loaded anew on next use).
void ResetUserColors();
// Moves the colour to the front: an existing entry i moves entries 0 .. i - 1 down one place,
// a new colour moves all down and drops the last.
void MoveUserColorToFront(TUserColors &colors, TColor color);
// MoveUserColorToFront on the process's colours, then saves them.
void UseUserColor(TColor color);
