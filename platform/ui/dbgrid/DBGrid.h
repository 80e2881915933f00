#pragma once

#include "platform/data/dataset/DataSource.h"
#include "platform/ui/drawing/Alignment.h"

#include <QColor>
#include <QFont>
#include <QLineEdit>
#include <QPointer>
#include <QStringList>
#include <QTableView>
#include <functional>
#include <memory>
#include <vector>

class QPainter;
class TCustomDBGrid;
class TGridTableModel;

// The grid's behaviour switches.
enum TDBGridOption {
    dgEditing = 1 << 0, dgAlwaysShowEditor = 1 << 1, dgTitles = 1 << 2, dgIndicator = 1 << 3,
    dgColumnResize = 1 << 4, dgColLines = 1 << 5, dgRowLines = 1 << 6, dgTabs = 1 << 7,
    dgRowSelect = 1 << 8, dgAlwaysShowSelection = 1 << 9, dgConfirmDelete = 1 << 10,
    dgCancelOnExit = 1 << 11, dgMultiSelect = 1 << 12
};
using TDBGridOptions = unsigned;
constexpr TDBGridOptions defaultDBGridOptions = dgEditing | dgTitles | dgIndicator | dgColumnResize
    | dgColLines | dgRowLines | dgTabs | dgConfirmDelete | dgCancelOnExit;

// How a cell is being painted.
enum TGridDrawStateFlag { gdSelected = 1, gdFocused = 2, gdFixed = 4 };
using TGridDrawState = unsigned;

enum TColumnButtonStyle { cbsAuto, cbsEllipsis, cbsNone };

// One column of a data grid: the field it shows and how.
class TColumn
{
public:
    explicit TColumn(TCustomDBGrid &grid);
    virtual ~TColumn();
    TColumn(const TColumn &) = delete;
    TColumn &operator=(const TColumn &) = delete;

    TCustomDBGrid &Grid() const { return grid; }
    int Index() const;
    const QString &FieldName() const { return fieldName; }
    void SetFieldName(const QString &name);
    // The field of FieldName in the grid's dataset, or one set directly.
    TField *Field() const;
    void SetField(TField *newField);
    QString TitleCaption() const;
    void SetTitleCaption(const QString &caption) { titleCaption = caption; }
    int Width() const { return width; }
    void SetWidth(int pixels);
    TAlignment Alignment() const;
    void SetAlignment(TAlignment value) { alignment = value; alignmentSet = true; }
    QColor Color() const { return color; }
    void SetColor(const QColor &value) { color = value; }
    QFont Font() const;
    // Read-only as assigned; the editor also asks the field and the grid.
    bool ReadOnly() const { return readOnly; }
    void SetReadOnly(bool on) { readOnly = on; }
    const QStringList &PickList() const { return pickList; }
    void SetPickList(const QStringList &items) { pickList = items; }
    TColumnButtonStyle ButtonStyle() const { return buttonStyle; }
    void SetButtonStyle(TColumnButtonStyle style) { buttonStyle = style; }
    int DropDownRows() const { return dropDownRows; }
    void SetDropDownRows(int rows) { dropDownRows = rows; }
    // A column of an ADT or array field may be expanded; its title shows which way it stands.
    bool Expandable() const;
    bool Expanded() const { return expanded; }
    void SetExpanded(bool on);
    // Copies the column's settings (not its grid).
    virtual void Assign(const TColumn &source);

private:
    friend class TCustomDBGrid;
    TCustomDBGrid &grid;
    QString fieldName;
    QPointer<TField> field;
    QString titleCaption;
    int width = 64;
    TAlignment alignment = taLeftJustify;
    bool alignmentSet = false;
    QColor color = Qt::white;
    bool readOnly = false;
    QStringList pickList;
    TColumnButtonStyle buttonStyle = cbsAuto;
    int dropDownRows = 7;
    bool expanded = false;
};

// The grid's in-place editor: a line edit over the current cell.
class TInplaceEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit TInplaceEdit(TCustomDBGrid &grid, QWidget *parent);
    TCustomDBGrid &Grid() const { return grid; }
    // Called each time the editor is shown for a cell.
    virtual void UpdateContents();
    // A key seen before the grid's own editing keys (Enter, Esc, Tab); true when it was used.
    virtual bool PreviewKey(QKeyEvent *event) { return false; }

private:
    TCustomDBGrid &grid;
};

// The platform's data-aware grid: a table view over the records of a data source, read where
// they lie in the dataset. The current row follows the dataset's cursor; the edit cycle posts
// on leaving a row, Esc cancels, moving down from the last row appends.
class TCustomDBGrid : public QTableView
{
    Q_OBJECT
public:
    using TitleClickEvent = std::function<void(TColumn &column)>;
    using DrawColumnCellEvent = std::function<void(QPainter &painter, const QRect &rect, int dataCol, TColumn &column, TGridDrawState state)>;
    using NotifyEvent = std::function<void()>;

    explicit TCustomDBGrid(QWidget *parent = nullptr);
    ~TCustomDBGrid() override;

    TDataSource *DataSource() const;
    void SetDataSource(TDataSource *source);
    TDataLink &DataLink() const;
    TDBGridOptions Options() const { return options; }
    void SetOptions(TDBGridOptions value);
    bool ReadOnly() const { return readOnly; }
    void SetReadOnly(bool on) { readOnly = on; }
    bool DefaultDrawing() const { return defaultDrawing; }
    void SetDefaultDrawing(bool on) { defaultDrawing = on; }

    int ColumnCount() const { return int(columns.size()); }
    TColumn &Column(int index) const { return *columns.at(index); }
    TColumn &AddColumn();
    void RemoveColumn(int index);
    // One column per visible field of the dataset.
    void AddColumnsForFields();
    TColumn *SelectedField() const;
    int SelectedIndex() const;
    void SetSelectedIndex(int index);
    // The record painted now, for handlers asked while a cell is painted.
    int PaintingRecord() const { return paintingRecord; }

    // Bookmarks of the rows selected with dgMultiSelect.
    const QList<TBookmark> &SelectedRows() const { return selectedRows; }
    bool CurrentRowSelected() const;
    // Whether the record shown at the row is among the selected bookmarks.
    bool RowSelected(int row) const;
    void SetCurrentRowSelected(bool on);

    int LayoutLock() const { return layoutLock; }
    void BeginLayout() { ++layoutLock; }
    void EndLayout();

    TitleClickEvent OnTitleClick;
    DrawColumnCellEvent OnDrawColumnCell;
    NotifyEvent OnEditButtonClick;
    NotifyEvent OnDblClick;
    NotifyEvent OnColumnMoved;
    NotifyEvent OnColWidthsChanged;

    // Painting, for the delegate.
    void PaintCell(QPainter &painter, const QRect &rect, int row, int dataCol, TGridDrawState state);
    // The text the editor starts with; records it as the pending edit text.
    virtual QString GetEditText(int dataCol);
    // Writes the edited text into the field (puts the dataset into edit first).
    virtual void SetEditText(int dataCol, const QString &text);
    virtual bool CanEditShow();
    virtual TInplaceEdit *CreateEditor(QWidget *parent);
    void EditButtonClick();
    TInplaceEdit *InplaceEditor() const { return editor; }
    // For the editor's lifetime.
    void SetInplaceEditor(TInplaceEdit *edit) { editor = edit; }
    // The grid's rows: the dataset's records, and while a record is inserted, that record at
    // its place (at the end when appending).
    int RowCount() const;
    // The row of the dataset's current record (of the inserted record while inserting).
    int CurrentRow() const;
    // The table model holds only the rows the viewport shows, starting at TopRow; the vertical
    // scroll bar stands for the current row among all rows. No step costs in proportion to the
    // record count.
    int TopRow() const { return topRow; }
    // How many rows the model shows now.
    int WindowRowCount() const;
    // A field's value in a row, read where the record lies; the current row shows its pending
    // values.
    QVariant RowValue(int row, TField &field) const;
    // A row's text for a field, as the field shows it.
    QString RecordDisplayText(int row, TField &field) const;

protected:
    // Replaces the title header (a header that paints titles its own way).
    void SetTitleHeader(QHeaderView *header);
    virtual std::unique_ptr<TColumn> CreateColumn();
    virtual void DrawCell(QPainter &painter, const QRect &rect, int row, int dataCol, TGridDrawState state);
    virtual void DrawColumnCell(QPainter &painter, const QRect &rect, int dataCol, TColumn &column, TGridDrawState state);
    // Fires OnColumnMoved / OnColWidthsChanged.
    virtual void ColumnMoved(int from, int to);
    virtual void ColWidthsChanged();
    virtual void TitleClick(TColumn &column);
    // Text of a cell drawn by the default drawing.
    void DefaultDrawColumnCell(QPainter &painter, const QRect &rect, int dataCol, TColumn &column, TGridDrawState state);
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    virtual void DblClick();
    void keyPressEvent(QKeyEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    bool viewportEvent(QEvent *event) override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;
    void focusOutEvent(QFocusEvent *event) override;
    // The row the grid paints now.
    int paintingRecord = -1;

private:
    class Link;
    class Delegate;
    friend class TColumn;
    friend class TGridTableModel;
    void LinkActiveChanged();
    void LinkDataChanged();
    void LinkRecordMoved();
    void SyncInsertRow();
    void LayoutColumns();
    void ApplyOptions();
    void MoveToRow(int row);
    // Moves the cursor to a row by a navigation key; true when the key is one.
    bool NavigateByKey(const QKeyEvent &event);
    void CloseEditorCommitting();
    // Shifts the window so that it holds the current row; the model follows its size.
    void PlaceWindow();
    void SyncScrollBar();
    void HeaderClicked(int section);
    void SectionMoved(int logical, int from, int to);

    std::unique_ptr<Link> link;
    TGridTableModel *tableModel;
    std::vector<std::unique_ptr<TColumn>> columns;
    TDBGridOptions options = defaultDBGridOptions;
    bool readOnly = false;
    bool defaultDrawing = true;
    int layoutLock = 0;
    bool syncing = false;
    // The grid's row shown in the model's first row.
    int topRow = 0;
    // Set while the scroll bar is set by the grid itself, not by the user.
    bool adjustingBar = false;
    bool resizingWindow = false;
    // The row of a record being inserted, -1 when none; appending puts it after the last.
    int insertRow = -1;
    bool appending = false;
    QList<TBookmark> selectedRows;
    QList<int> selectedRowIndexes;
    TInplaceEdit *editor = nullptr;
};
