#pragma once

#include <QAbstractTableModel>

class TCustomDBGrid;

// The grid's rows and columns: one row per grid row the viewport shows (the grid's window over
// the dataset's records), one column per grid column. It holds no values; the grid paints each
// cell from the record where it lies.
class TGridTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit TGridTableModel(TCustomDBGrid &grid);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // Takes the dataset's record count and the grid's columns again; a full reset only when
    // the shape changed.
    void Refresh();
    void Reset();

private:
    TCustomDBGrid &grid;
    int rows = 0;
    int cols = 0;
};
