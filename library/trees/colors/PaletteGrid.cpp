/*
 * Shows one palette as a grid of colour cells and turns keys and mouse into a current cell. The
 * cell in current is the shared state: painting reads it, and input changes it mostly through
 * SelectCell, which checks the cell and reports it. Key moves are worked out by MovePaletteCell
 * and may lead to another palette, which is reported before the new cell. SetPalette and the page
 * keys move the cell without reporting a selection.
 */
#include "library/trees/colors/PaletteGrid.h"

#include "library/trees/colors/ColorValues.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

QColor ToQColor(TColor color)
{
    return QColor(RedOf(color), GreenOf(color), BlueOf(color));
}

}  // namespace

TPaletteGrid::TPaletteGrid(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    // Qt does not clear the background with this attribute, so paintEvent has to fill the whole
    // widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QRect TPaletteGrid::CellRect(int row, int column) const
{
    // One pixel of each step is the gap between cells. A width of 271 gives 272 / 16 - 1 = 16, so
    // column 15 starts at 255 and ends at the right edge; pixels left over by the division stay
    // empty at the right and bottom.
    const int cellWidth = (width() + 1) / PaletteGridSize - 1;
    const int cellHeight = (height() + 1) / PaletteGridSize - 1;
    return {column * (cellWidth + 1), row * (cellHeight + 1), cellWidth, cellHeight};
}

void TPaletteGrid::SetPalette(int palette)
{
    current = FitCellToPalette({palette, current.Row, current.Column});
    update();
}

bool TPaletteGrid::SelectCell(int row, int column)
{
    // Row and column are tested before the index, since column 16 of one row would have the same
    // index as column 0 of the next.
    if (row < 0 || column < 0 || row >= PaletteGridSize || column >= PaletteGridSize)
        return false;
    if (IsBeyondPalette(current.Palette, row * PaletteGridSize + column))
        return false;
    current.Row = row;
    current.Column = column;
    update();
    if (OnSelectCell)
        OnSelectCell(current);
    return true;
}

void TPaletteGrid::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    for (int row = 0; row < PaletteGridSize; ++row)
        for (int column = 0; column < PaletteGridSize; ++column) {
            const int cell = row * PaletteGridSize + column;
            if (IsBeyondPalette(current.Palette, cell))
                continue;
            const QRect r = CellRect(row, column);
            painter.fillRect(r, ToQColor(PaletteCellColor(current.Palette, cell)));
            if (row == current.Row && column == current.Column) {
                painter.setPen(Qt::black);
                painter.setBrush(Qt::NoBrush);
                // drawRect with a thin pen covers one pixel more than the width, so -4 leaves the
                // same margin of 3 as on the other sides.
                painter.drawRect(r.adjusted(3, 3, -4, -4));
            }
        }
}

void TPaletteGrid::keyPressEvent(QKeyEvent *event)
{
    TPaletteKey key;
    switch (event->key()) {
    case Qt::Key_Left:
        key = pnLeft;
        break;
    case Qt::Key_Up:
        key = pnUp;
        break;
    case Qt::Key_Right:
        key = pnRight;
        break;
    case Qt::Key_Down:
        key = pnDown;
        break;
    case Qt::Key_PageUp:
        key = pnPageUp;
        break;
    case Qt::Key_PageDown:
        key = pnPageDown;
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    TPaletteCell moved = current;
    if (!MovePaletteCell(moved, key))
        return;
    // The palette is stored first because SelectCell checks the cell against current.Palette.
    // While OnPaletteChange runs, Current() has the new palette but still the old row and column.
    const bool paletteChanged = moved.Palette != current.Palette;
    const bool cellChanged = key != pnPageUp && key != pnPageDown;
    current.Palette = moved.Palette;
    if (paletteChanged && OnPaletteChange)
        OnPaletteChange(current.Palette);
    if (cellChanged)
        SelectCell(moved.Row, moved.Column);
    else {
        current = moved;
        update();
    }
}

void TPaletteGrid::SelectAt(const QPoint &point)
{
    // The rectangle grown by one pixel takes in the gap to the right and below, so a drag across
    // cells meets no dead lines. The current cell is skipped, which keeps a drag within it from
    // reporting it again.
    for (int row = 0; row < PaletteGridSize; ++row)
        for (int column = 0; column < PaletteGridSize; ++column)
            if (CellRect(row, column).adjusted(0, 0, 1, 1).contains(point)) {
                if (row != current.Row || column != current.Column)
                    SelectCell(row, column);
                return;
            }
}

void TPaletteGrid::mousePressEvent(QMouseEvent *event)
{
    setFocus();
    if (event->button() == Qt::LeftButton)
        SelectAt(event->position().toPoint());
}

void TPaletteGrid::mouseMoveEvent(QMouseEvent *event)
{
    // A move event carries no single button, so the held buttons are tested here.
    if (event->buttons() & Qt::LeftButton)
        SelectAt(event->position().toPoint());
}
