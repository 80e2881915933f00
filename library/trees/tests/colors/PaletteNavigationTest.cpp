/*
 * Checks, without any widgets, how a key moves the current cell within a palette and over into its
 * neighbours, and where the shorter web palette ends. A cell is a palette, a row and a column,
 * with 16 columns to a row.
 */
#include "library/trees/colors/PaletteNavigation.h"

#include <gtest/gtest.h>

TEST(PaletteNavigation, MovesAcrossPalettes)
{
    struct Case {
        TPaletteCell From;
        TPaletteKey Key;
        bool Moved;
        TPaletteCell To;
    } cases[] = {
        {{50, 15, 15}, pnRight, false, {50, 15, 15}},  // last cell of the last palette
        {{1, 13, 7}, pnRight, true, {2, 0, 0}},        // cell 215 of the web palette
        {{0, 3, 15}, pnRight, true, {0, 4, 0}},
        {{0, 0, 0}, pnLeft, false, {0, 0, 0}},
        {{2, 0, 0}, pnLeft, true, {1, 13, 7}},
        {{3, 0, 0}, pnLeft, true, {2, 15, 15}},
        {{2, 4, 0}, pnLeft, true, {2, 3, 15}},
        {{2, 0, 10}, pnUp, true, {1, 12, 10}},
        {{2, 0, 3}, pnUp, true, {1, 13, 3}},
        {{1, 13, 3}, pnDown, true, {2, 0, 3}},
        {{1, 12, 9}, pnDown, true, {2, 0, 9}},
        {{50, 15, 2}, pnDown, false, {50, 15, 2}},
        {{0, 15, 10}, pnPageDown, true, {1, 12, 10}},
        {{0, 5, 5}, pnPageUp, false, {0, 5, 5}},
    };
    // The web palette's last row has only columns 0 to 7, as 13 * 16 + 7 = 215. Going up into it
    // from column 3 therefore reaches row 13, but from column 10 row 12.
    for (const Case &c : cases) {
        // The move changes the cell in place; when it returns false the cell must be unchanged.
        TPaletteCell cell = c.From;
        EXPECT_EQ(MovePaletteCell(cell, c.Key), c.Moved) << c.From.Palette << " " << c.From.Index();
        EXPECT_EQ(cell, c.To) << c.From.Palette << " " << c.From.Index();
    }
}

TEST(PaletteNavigation, TheWebPaletteShowsItsColoursOnce)
{
    EXPECT_EQ(PaletteCellCount(1), 216);
    EXPECT_TRUE(IsBeyondPalette(1, 216));
    EXPECT_FALSE(IsBeyondPalette(2, 255));
    EXPECT_EQ(PaletteCellColor(1, 0), 0xFFFFFF);
    EXPECT_EQ(PaletteCellColor(1, 215), 0x000000);
}
