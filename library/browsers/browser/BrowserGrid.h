#pragma once

#include "library/browsers/grid/DBXGrid.h"

class TBrowser;

// The record browser's grid: column widths the user sets go back into the browser's items, and
// a moved column moves the item it shows.
class TBrowserGrid : public TDBXGrid
{
    Q_OBJECT
public:
    // Columns may be as narrow as a separator column.
    explicit TBrowserGrid(QWidget *parent = nullptr);

protected:
    void ColWidthsChanged() override;
    void ColumnMoved(int from, int to) override;

private:
    // The browser the grid is shown in, nullptr outside one.
    TBrowser *Browser() const;
};
