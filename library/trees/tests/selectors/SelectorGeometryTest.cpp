/*
 * Checks, without a window, the arithmetic that turns points into grid cells and cells into
 * rectangles, and the kinds and order of the colour cells. Rectangles are given by their edges,
 * with right and bottom one past the last pixel. The colour grid differs from the plain one in its
 * thin separator rows 2 and 15, whose strips count as the row above.
 */
#include "library/trees/selectors/ColorPalette.h"
#include "library/trees/selectors/SelectorGeometry.h"

#include <gtest/gtest.h>

namespace {

TEST(SelectorGeometry, BaseGridFollowsTheCellPitch)
{
    const SelectorGrid grid;
    EXPECT_EQ(BaseCellFromPoint(grid, {2, 2}), QPoint(0, 0));
    // Cells are 12 wide at a pitch of 16 starting from 4, so cell 1 covers 20 to 31; 18 and 33
    // fall in the gaps beside it and still count as cell 1.
    EXPECT_EQ(BaseCellFromPoint(grid, {18, 33}), QPoint(1, 1));
    EXPECT_EQ(BaseCellsRect(grid, 1, 0, 2, 1), SelectorRect(20, 4, 48, 32));
}

TEST(SelectorGeometry, ColorGridCollapsesTheSeparatorRows)
{
    EXPECT_EQ(ColorDropDownSize(), QSize(199, 218));
    struct Case
    {
        QPoint point;
        QPoint cell;
    };
    const Case cases[] = {
        {{5, 5}, {0, 0}},
        {{5, 20}, {0, 1}},
        // The strip of separator row 2 counts as row 1.
        {{5, 28}, {0, 1}},
        {{5, 30}, {0, 3}},
        {{194, 175}, {14, 14}},
        // The strip of separator row 15 counts as row 14.
        {{5, 184}, {0, 14}},
        {{5, 190}, {0, 16}},
        {{190, 212}, {14, 17}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ColorCellFromPoint(c.point), c.cell) << c.point.x() << "," << c.point.y();
    EXPECT_EQ(ColorCellsRect(0, 3, 0, 3), SelectorRect(4, 33, 13, 42));
    // The pitch is 13 and a separator row adds 3: row 3 starts at 4 + 2 * 13 + 3 = 33 and row 16
    // at 33 + 12 * 13 + 3 = 192.
    EXPECT_EQ(ColorCellsRect(8, 16, 14, 17), SelectorRect(108, 192, 195, 214));
}

TEST(ColorPalette, CellsAndKinds)
{
    EXPECT_EQ(PaletteColor(14, 0), 0x808080);
    EXPECT_EQ(PaletteColor(1, 0), 0x0000FF);
    EXPECT_EQ(PaletteColor(0, 3), 0x000020);
    EXPECT_EQ(PaletteColor(14, 14), 0xF0E0FF);
    EXPECT_EQ(ColorCellKindAt(14, 0, false), ColorCellKind::Palette);
    EXPECT_EQ(ColorCellKindAt(14, 0, true), ColorCellKind::NoneCell);
    EXPECT_EQ(ColorCellKindAt(7, 17, false), ColorCellKind::UserColor);
    EXPECT_EQ(ColorCellKindAt(8, 16, false), ColorCellKind::OtherColorField);
    // Eight user colours to a row, starting at row 16: (17 - 16) * 8 + 7 = 15.
    EXPECT_EQ(UserColorIndex(7, 17), 15);
}

TEST(ColorPalette, MovingAColorToTheFrontOfTheUserColors)
{
    TUserColors start;
    // Each value names its starting place, so an expected value shows where it came from.
    for (int i = 0; i < UserColorCount; ++i)
        start[i] = 0x100 + i;
    struct Case
    {
        TColor color;
        TColor first, second, sixth, last;
    };
    const Case cases[] = {
        // An existing entry 5 moves to the front; 0 .. 4 move one place down.
        {0x105, 0x105, 0x100, 0x104, 0x10F},
        // A new colour pushes entry 15 out.
        {0xABCDEF, 0xABCDEF, 0x100, 0x104, 0x10E},
        // Entry 0 stays where it is.
        {0x100, 0x100, 0x101, 0x105, 0x10F},
    };
    for (const Case &c : cases) {
        TUserColors colors = start;
        MoveUserColorToFront(colors, c.color);
        EXPECT_EQ(colors[0], c.first);
        EXPECT_EQ(colors[1], c.second);
        EXPECT_EQ(colors[5], c.sixth);
        EXPECT_EQ(colors[15], c.last);
    }
}

} // namespace
