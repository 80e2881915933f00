#pragma once

#include "library/trees/colors/PaletteNavigation.h"

#include <QWidget>

#include <functional>

// The palette page's grid: 16 x 16 cells of one palette, the current one outlined. Arrow and
// page keys move across palettes; the mouse selects the cell under it.
class TPaletteGrid : public QWidget
{
    Q_OBJECT
public:
    explicit TPaletteGrid(QWidget *parent = nullptr);

    TPaletteCell Current() const { return current; }
    // Shows the palette; the current cell is fitted into it.
    void SetPalette(int palette);
    // Makes the cell current and reports it through OnSelectCell.
    bool SelectCell(int row, int column);
    QRect CellRect(int row, int column) const;

    // A new current cell (its colour is to be taken).
    std::function<void(const TPaletteCell &Cell)> OnSelectCell;
    // The keys chose another palette.
    std::function<void(int Palette)> OnPaletteChange;

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void SelectAt(const QPoint &point);

    TPaletteCell current;
};
