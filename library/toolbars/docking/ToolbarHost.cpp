/*
 * Packs the visible docked toolbars into rows, top to bottom and left to right, moving each to the
 * right only where it would overlap its neighbour.
 */
#include "library/toolbars/docking/ToolbarHost.h"

#include "library/toolbars/docking/DockableToolbar.h"

#include <algorithm>

TToolbarHost::TToolbarHost(QWidget *form) : QWidget(form) {}

void TToolbarHost::ArrangeRows()
{
    QList<TDockableToolbar *> docked;
    for (TDockableToolbar *toolbar : findChildren<TDockableToolbar *>(Qt::FindDirectChildrenOnly))
        if (!toolbar->isHidden())
            docked.append(toolbar);
    std::stable_sort(docked.begin(), docked.end(), [](const QWidget *a, const QWidget *b) {
        return a->y() != b->y() ? a->y() < b->y() : a->x() < b->x();
    });
    int rowTop = 0;
    int rowHeight = 0;
    int rowRight = 0;
    int wantedRowTop = -1;
    for (TDockableToolbar *toolbar : docked) {
        toolbar->adjustSize();
        // Compares positions from before the packing: in a row begun at y 0 and 26 high so far, a
        // toolbar at y 20 joins and one at y 26 begins the next row.
        const bool newRow = wantedRowTop < 0 || toolbar->y() >= wantedRowTop + rowHeight;
        if (newRow) {
            rowTop += rowHeight;
            wantedRowTop = toolbar->y();
            rowHeight = 0;
            rowRight = 0;
        }
        const int left = std::max(toolbar->x(), rowRight);
        toolbar->move(left, rowTop);
        rowRight = left + toolbar->width();
        rowHeight = std::max(rowHeight, toolbar->height());
    }
    if (AutoSize)
        resize(width(), rowTop + rowHeight);
    if (OnRowsArranged)
        OnRowsArranged();
}
