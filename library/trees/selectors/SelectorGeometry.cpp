/*
 * Converts between points and cells of a selector's grid. The base functions assume an even pitch
 * of cell size plus 4; the colour variants reuse them and correct for the two narrow separator
 * rows, so a change to the shifts in one direction must be matched in the other.
 */
#include "library/trees/selectors/SelectorGeometry.h"

#include <QSize>

namespace {

// Integer division rounding toward zero, as the grid's rules are written.
int Div(int a, int b)
{
    return a / b;
}

} // namespace

QPoint BaseCellFromPoint(const SelectorGrid &grid, QPoint point)
{
    // Subtracting 2 splits each 4-pixel gap between its neighbours: with 9-pixel cells, x = 14
    // still gives column 0 and x = 15 gives column 1.
    return {Div(point.x() - 2, grid.CellWidth + 4), Div(point.y() - 2, grid.CellHeight + 4)};
}

QRect BaseCellsRect(const SelectorGrid &grid, int col1, int row1, int col2, int row2)
{
    return SelectorRect(col1 * (grid.CellWidth + 4) + 4, row1 * (grid.CellHeight + 4) + 4,
                        (col2 + 1) * (grid.CellWidth + 4), (row2 + 1) * (grid.CellHeight + 4));
}

SelectorGrid ColorSelectorGrid()
{
    return {15, 18, 9, 9};
}

QPoint ColorCellFromPoint(QPoint point)
{
    const SelectorGrid grid = ColorSelectorGrid();
    int y = point.y();
    if (y > 2 * (grid.CellHeight + 4))
        y += 11;
    // This test sees y after the first shift, so the limit of 182 is passed from an original y of
    // 172.
    if (y > 14 * (grid.CellHeight + 4))
        y += 11;
    QPoint cell = BaseCellFromPoint(grid, {point.x(), y});
    if (cell.y() == 2)
        cell.setY(1);
    else if (cell.y() == 15)
        cell.setY(14);
    return cell;
}

QRect ColorCellsRect(int col1, int row1, int col2, int row2)
{
    QRect rect = BaseCellsRect(ColorSelectorGrid(), col1, row1, col2, row2);
    int top = rect.top(), bottom = rect.bottom() + 1;
    if (row1 > 2)
        top -= 10;
    if (row1 > 15)
        top -= 10;
    if (row2 > 1)
        bottom -= 10;
    if (row2 > 14)
        bottom -= 10;
    return SelectorRect(rect.left(), top, rect.right() + 1, bottom);
}

QSize ColorDropDownSize()
{
    const SelectorGrid grid = ColorSelectorGrid();
    const QRect all = ColorCellsRect(0, 0, grid.ColCount - 1, grid.RowCount - 1);
    // QRect's right and bottom are inclusive, hence the + 1; the result is 199 x 218.
    return {all.right() + 1 + 4, all.bottom() + 1 + 4};
}
