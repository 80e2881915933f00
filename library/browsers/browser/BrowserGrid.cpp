/*
 * Passes column width changes and column moves to the browser when the grid's direct parent is
 * one, and otherwise leaves them to the base grid alone.
 */
#include "library/browsers/browser/BrowserGrid.h"

#include "library/browsers/browser/Browser.h"

#include <QHeaderView>

TBrowserGrid::TBrowserGrid(QWidget *parent) : TDBXGrid(parent)
{
    horizontalHeader()->setMinimumSectionSize(1);
}

TBrowser *TBrowserGrid::Browser() const
{
    return qobject_cast<TBrowser *>(parentWidget());
}

void TBrowserGrid::ColWidthsChanged()
{
    // The base handling goes along as a callback, so it runs where the browser calls it.
    if (TBrowser *browser = Browser())
        browser->GridWidthsChanged([this] { TDBXGrid::ColWidthsChanged(); });
    else
        TDBXGrid::ColWidthsChanged();
}

void TBrowserGrid::ColumnMoved(int from, int to)
{
    if (TBrowser *browser = Browser())
        browser->ColumnMoved(from, to);
    TDBXGrid::ColumnMoved(from, to);
}
