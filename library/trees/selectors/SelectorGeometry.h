#pragma once

#include <QPoint>
#include <QRect>

// The cell grid of a selector's drop-down: cells of CellWidth x CellHeight, 4 pixels apart,
// with a 4-pixel margin. Rectangles have exclusive right and bottom edges (QRect built from
// the edges with SelectorRect).
struct SelectorGrid
{
    int ColCount = 4;
    int RowCount = 4;
    int CellWidth = 12;
    int CellHeight = 12;
};

// The rectangle from its left, top, right and bottom edges, the right and bottom excluded.
inline QRect SelectorRect(int left, int top, int right, int bottom)
{
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

// The cell under the point of the drop-down.
QPoint BaseCellFromPoint(const SelectorGrid &grid, QPoint point);
// The rectangle from cell (col1, row1) to cell (col2, row2).
QRect BaseCellsRect(const SelectorGrid &grid, int col1, int row1, int col2, int row2);

// The colour selector's grid: 15 x 18 cells of 9 x 9 where the separator rows 2 and 15
// collapse to 2-pixel strips, and a point on a separator counts as the row above it.
SelectorGrid ColorSelectorGrid();
QPoint ColorCellFromPoint(QPoint point);
QRect ColorCellsRect(int col1, int row1, int col2, int row2);
// The size of the colour selector's drop-down: the grid rectangle's right and bottom edges
// plus 4.
QSize ColorDropDownSize();
