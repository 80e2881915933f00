#pragma once

#include "library/browsers/grid/DBXColumn.h"
#include "library/browsers/grid/GridCellRules.h"

// The record browser's grid: glyph cells for BLOB, memo, picture and OLE fields, check boxes,
// pick-list captions, lookup columns from any data source, one selected column toggled by its
// title, record selection answered by the owner, and the memo and image viewers on a double
// click.
class TCustomDBXGrid : public TCustomDBGrid
{
    Q_OBJECT
public:
    using GetRecordSelectedEvent = std::function<void(TCustomDBXGrid &sender, bool &selected)>;
    using SetRecordSelectedEvent = std::function<void(TCustomDBXGrid &sender, bool selected)>;
    using ClearSelectionEvent = std::function<void(TCustomDBXGrid &sender, bool &cleared)>;

    explicit TCustomDBXGrid(QWidget *parent = nullptr);
    ~TCustomDBXGrid() override;

    TDBXColumn &XColumn(int index) const { return static_cast<TDBXColumn &>(Column(index)); }
    TDBXColumn *SelectedColumn() const;
    void SetSelectedColumn(TDBXColumn *column);
    int SelectedColumnIndex() const { return selectedColumnIndex; }
    void SetSelectedColumnIndex(int index);
    bool ColumnSelect() const { return columnSelect; }
    void SetColumnSelect(bool on) { columnSelect = on; }
    // Kept for the owner; the grid itself does not act on it.
    bool DisableDelete() const { return disableDelete; }
    void SetDisableDelete(bool on) { disableDelete = on; }

    // The cell kind of a field (the glyph index of a glyph cell).
    static TGridCellKind GetCellKind(const TField &field) { return GetFieldCellKind(field.DataType()); }
    // Whether a column's cells are painted as glyphs or check boxes.
    static bool IsGlyphColumn(const TDBXColumn &column);
    // The glyph a cell of the painted record shows; -1 for a text cell.
    int CellGlyph(int row, TDBXColumn &column);
    // The text a text cell of the record shows: pick-list caption, lookup text or display text.
    QString CellText(int row, TDBXColumn &column);
    // Whether the painted record is drawn highlighted.
    virtual bool HighlightCell(int dataCol, int row, const QString &value, TGridDrawState state);

    QString GetEditText(int dataCol) override;
    bool CanEditShow() override;
    TInplaceEdit *CreateEditor(QWidget *parent) override;

    GetRecordSelectedEvent OnGetRecordSelected;
    // Kept for the owner; the grid itself never calls them.
    SetRecordSelectedEvent OnSetRecordSelected;
    ClearSelectionEvent OnClearSelection;

protected:
    std::unique_ptr<TColumn> CreateColumn() override;
    void DrawCell(QPainter &painter, const QRect &rect, int row, int dataCol, TGridDrawState state) override;
    void DrawColumnCell(QPainter &painter, const QRect &rect, int dataCol, TColumn &column, TGridDrawState state) override;
    void TitleClick(TColumn &column) override;
    void DblClick() override;

private:
    class TitleHeader;
    QVariant RecordValue(int row, TField &field) const;

    int selectedColumnIndex = -1;
    bool columnSelect = true;
    bool disableDelete = false;
    bool savedDefaultDrawing = true;
};

// The extended grid as the browser creates it.
class TDBXGrid : public TCustomDBXGrid
{
    Q_OBJECT
public:
    using TCustomDBXGrid::TCustomDBXGrid;
};
