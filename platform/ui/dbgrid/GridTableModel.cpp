/*
 * Gives the table view its shape, its titles and the marker of the current row, and leaves cell
 * contents to the grid. The row and column counts are cached and change only in Reset, between the
 * begin and end calls, so the view keeps a consistent shape until the grid asks for a refresh.
 */
#include "platform/ui/dbgrid/GridTableModel.h"

#include "platform/ui/dbgrid/DBGrid.h"

namespace {

int DataSetRows(const TCustomDBGrid &grid)
{
    return grid.WindowRowCount();
}

}

TGridTableModel::TGridTableModel(TCustomDBGrid &grid) : QAbstractTableModel(&grid), grid(grid)
{
}

int TGridTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : rows;
}

int TGridTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : cols;
}

QVariant TGridTableModel::data(const QModelIndex &, int) const
{
    // The delegate paints every cell from the dataset.
    return QVariant();
}

QVariant TGridTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    // The cached column count can exceed the grid's until the next refresh, hence the bound check.
    if (orientation == Qt::Horizontal)
        return section < grid.ColumnCount() ? grid.Column(section).TitleCaption() : QString();
    TDataSet *dataSet = grid.DataLink().DataSet();
    // Sections count from the top of the window: with TopRow 20 and current row 23, only section 3
    // gets a marker.
    if (!dataSet || grid.TopRow() + section != grid.CurrentRow())
        return QString();
    switch (dataSet->State()) {
    case dsEdit:
        return QStringLiteral("I");
    case dsInsert:
        return QStringLiteral("*");
    default:
        return QStringLiteral("\u25B6");
    }
}

Qt::ItemFlags TGridTableModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.isValid() && (grid.Options() & dgEditing) && !grid.ReadOnly())
        result |= Qt::ItemIsEditable;
    return result;
}

void TGridTableModel::Refresh()
{
    if (DataSetRows(grid) == rows && grid.ColumnCount() == cols)
        return;
    Reset();
}

void TGridTableModel::Reset()
{
    beginResetModel();
    rows = DataSetRows(grid);
    cols = grid.ColumnCount();
    endResetModel();
}
