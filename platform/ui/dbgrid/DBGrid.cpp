/*
 * Shows a dataset in a table view whose model holds just the rows that fit, so topRow plus a model
 * row gives the row in the dataset. Dataset events arrive through Link and lead to
 * LinkRecordMoved, which refreshes the model, moves the window to the current record and aligns
 * the current cell and scroll bar. Keys, clicks and the scroll bar go the other way, through
 * MoveToRow to the dataset's cursor. The flags syncing and adjustingBar keep one direction from
 * setting off the other. During an insert, insertRow marks one extra row that ViewRecordCount does
 * not include.
 */
#include "platform/ui/dbgrid/DBGrid.h"

#include "platform/base/Application.h"
#include "platform/data/fields/FieldText.h"
#include "platform/ui/dbgrid/GridTableModel.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyledItemDelegate>

// Tells the grid of its dataset's events.
class TCustomDBGrid::Link : public TDataLink
{
public:
    explicit Link(TCustomDBGrid &grid) : grid(grid) {}

protected:
    void ActiveChanged() override { grid.LinkActiveChanged(); }
    void DataSetChanged() override { grid.LinkDataChanged(); }
    void DataSetScrolled(int) override { grid.LinkRecordMoved(); }
    void LayoutChanged() override { grid.LinkActiveChanged(); }
    // A changed field value leaves rows and columns as they are, so a repaint is enough.
    void RecordChanged(TField *) override { grid.viewport()->update(); }
    void EditingChanged() override
    {
        grid.SyncInsertRow();
        grid.verticalHeader()->viewport()->update();
    }

private:
    TCustomDBGrid &grid;
};

// The one painter of the grid's cells and the maker of its editor.
class TCustomDBGrid::Delegate : public QStyledItemDelegate
{
public:
    explicit Delegate(TCustomDBGrid &grid) : QStyledItemDelegate(&grid), grid(grid) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        TGridDrawState state = 0;
        if (option.state & QStyle::State_Selected)
            state |= gdSelected;
        if (option.state & QStyle::State_HasFocus)
            state |= gdFocused;
        // The model's index counts from the top of the window; adding TopRow() gives the row in
        // the whole dataset.
        grid.PaintCell(*painter, option.rect, grid.TopRow() + index.row(), index.column(), state);
    }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        // Returning no editor is how a delegate refuses editing, so the view's edit triggers all
        // pass this check.
        if (!grid.CanEditShow())
            return nullptr;
        TInplaceEdit *edit = grid.CreateEditor(parent);
        grid.SetInplaceEditor(edit);
        // The view deletes a closed editor later, when a newer one may already be registered. The
        // comparison keeps the old editor's end from clearing the new one.
        QObject::connect(edit, &QObject::destroyed, &grid, [grid = &grid, edit] {
            if (grid->InplaceEditor() == edit)
                grid->SetInplaceEditor(nullptr);
        });
        return edit;
    }

    bool eventFilter(QObject *object, QEvent *event) override
    {
        auto *edit = qobject_cast<TInplaceEdit *>(object);
        // PreviewKey gets the key before the base delegate treats Tab, Enter or Escape as an end
        // of editing; true consumes the key.
        if (edit && event->type() == QEvent::KeyPress && edit->PreviewKey(static_cast<QKeyEvent *>(event)))
            return true;
        return QStyledItemDelegate::eventFilter(object, event);
    }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        auto *edit = static_cast<TInplaceEdit *>(editor);
        // setText also resets the line edit's modified flag, which setModelData relies on to tell
        // typed text from loaded text.
        edit->setText(grid.GetEditText(index.column()));
        edit->UpdateContents();
    }

    void setModelData(QWidget *editor, QAbstractItemModel *, const QModelIndex &index) const override
    {
        auto *edit = static_cast<TInplaceEdit *>(editor);
        // An editor that was opened and left untouched writes nothing, so it does not put the
        // dataset into edit state.
        if (edit->isModified())
            grid.SetEditText(index.column(), edit->text());
    }

private:
    TCustomDBGrid &grid;
};

TColumn::TColumn(TCustomDBGrid &grid) : grid(grid)
{
}

TColumn::~TColumn() = default;

int TColumn::Index() const
{
    // The search goes by address, so the result stays right after columns are moved or removed; a
    // column that is not in the grid gets -1.
    for (int i = 0; i < grid.ColumnCount(); ++i)
        if (&grid.Column(i) == this)
            return i;
    return -1;
}

void TColumn::SetFieldName(const QString &name)
{
    fieldName = name;
    // Dropping the field makes Field() look the new name up; otherwise the old field would still
    // win over it.
    field.clear();
}

TField *TColumn::Field() const
{
    if (field)
        return field;
    // The name is looked up on each call, so a column known by name alone follows the grid to
    // another dataset.
    TDataSet *dataSet = grid.DataLink().DataSet();
    return dataSet && !fieldName.isEmpty() ? dataSet->FindField(fieldName) : nullptr;
}

void TColumn::SetField(TField *newField)
{
    field = newField;
    fieldName = newField ? newField->FieldName() : QString();
}

QString TColumn::TitleCaption() const
{
    if (!titleCaption.isEmpty())
        return titleCaption;
    const TField *shown = Field();
    return shown ? shown->DisplayLabel() : fieldName;
}

void TColumn::SetWidth(int pixels)
{
    width = pixels;
    const int index = Index();
    // A column outside the grid just keeps the number, and LayoutColumns applies it once the
    // column is in.
    if (index >= 0)
        grid.horizontalHeader()->resizeSection(index, pixels);
}

bool TColumn::Expandable() const
{
    const TField *shown = Field();
    return shown && (shown->DataType() == ftADT || shown->DataType() == ftArray);
}

void TColumn::SetExpanded(bool on)
{
    // Collapsing is allowed for any field, so a column whose field is gone or is no longer
    // expandable can still be closed.
    if (expanded == on || (on && !Expandable()))
        return;
    expanded = on;
    grid.horizontalHeader()->viewport()->update();
}

TAlignment TColumn::Alignment() const
{
    if (alignmentSet)
        return alignment;
    const TField *shown = Field();
    return shown ? shown->Alignment() : taLeftJustify;
}

QFont TColumn::Font() const
{
    return grid.font();
}

void TColumn::Assign(const TColumn &source)
{
    fieldName = source.fieldName;
    field = source.field;
    titleCaption = source.titleCaption;
    // The width is copied as a plain number; the header takes it over at the next LayoutColumns.
    width = source.width;
    alignment = source.alignment;
    alignmentSet = source.alignmentSet;
    color = source.color;
    readOnly = source.readOnly;
    pickList = source.pickList;
    buttonStyle = source.buttonStyle;
    dropDownRows = source.dropDownRows;
}

TInplaceEdit::TInplaceEdit(TCustomDBGrid &grid, QWidget *parent) : QLineEdit(parent), grid(grid)
{
    setObjectName(QStringLiteral("InplaceEditor"));
    setFrame(false);
}

void TInplaceEdit::UpdateContents()
{
    TColumn *column = grid.SelectedField();
    if (column)
        setFont(column->Font());
}

TCustomDBGrid::TCustomDBGrid(QWidget *parent)
    : QTableView(parent), link(std::make_unique<Link>(*this)), tableModel(new TGridTableModel(*this))
{
    setModel(tableModel);
    setItemDelegate(new Delegate(*this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 3);
    verticalHeader()->setFixedWidth(12);
    SetTitleHeader(horizontalHeader());
}

void TCustomDBGrid::SetTitleHeader(QHeaderView *header)
{
    // The constructor passes the view's own header, which needs the wiring below but no replacing.
    if (header != horizontalHeader())
        setHorizontalHeader(header);
    header->setSectionsMovable(true);
    header->setSectionsClickable(true);
    connect(header, &QHeaderView::sectionClicked, this, &TCustomDBGrid::HeaderClicked);
    connect(header, &QHeaderView::sectionMoved, this, &TCustomDBGrid::SectionMoved);
    connect(header, &QHeaderView::sectionResized, this, [this](int section, int, int size) {
        if (section < ColumnCount())
            columns[section]->width = size;
        // Sizes set during a layout arrive here too. They are stored, but the lock keeps them from
        // being reported as a change of widths.
        if (layoutLock == 0)
            ColWidthsChanged();
    });
    // Visibility and resize mode belong to the header, so a replacement has to be given them
    // again.
    ApplyOptions();
}

TCustomDBGrid::~TCustomDBGrid()
{
    // The link is detached while the grid it refers to still has all of its members, so no event
    // can reach a half-destroyed grid.
    link->SetDataSource(nullptr);
}

TDataSource *TCustomDBGrid::DataSource() const
{
    return link->DataSource();
}

void TCustomDBGrid::SetDataSource(TDataSource *source)
{
    link->SetDataSource(source);
    LinkActiveChanged();
}

TDataLink &TCustomDBGrid::DataLink() const
{
    return *link;
}

void TCustomDBGrid::SetOptions(TDBGridOptions value)
{
    options = value;
    ApplyOptions();
}

void TCustomDBGrid::ApplyOptions()
{
    horizontalHeader()->setVisible(options & dgTitles);
    verticalHeader()->setVisible(options & dgIndicator);
    // The view has one switch for both directions, so either line option shows both kinds of
    // lines.
    setShowGrid(options & (dgColLines | dgRowLines));
    horizontalHeader()->setSectionResizeMode((options & dgColumnResize) ? QHeaderView::Interactive : QHeaderView::Fixed);
    setTabKeyNavigation(options & dgTabs);
    setSelectionBehavior((options & dgRowSelect) ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    setEditTriggers((options & dgEditing) ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed
                                          : QAbstractItemView::NoEditTriggers);
    viewport()->update();
}

std::unique_ptr<TColumn> TCustomDBGrid::CreateColumn()
{
    return std::make_unique<TColumn>(*this);
}

TColumn &TCustomDBGrid::AddColumn()
{
    columns.push_back(CreateColumn());
    LayoutColumns();
    return *columns.back();
}

void TCustomDBGrid::RemoveColumn(int index)
{
    columns.erase(columns.begin() + index);
    LayoutColumns();
}

void TCustomDBGrid::AddColumnsForFields()
{
    TDataSet *dataSet = link->DataSet();
    if (!dataSet)
        return;
    // Under the lock each AddColumn just appends. EndLayout then lays out once, or leaves it to an
    // outer holder of the lock such as LinkActiveChanged.
    BeginLayout();
    for (TField *field : dataSet->Fields())
        if (field->Visible())
            AddColumn().SetField(field);
    EndLayout();
}

void TCustomDBGrid::EndLayout()
{
    if (--layoutLock == 0)
        LayoutColumns();
}

void TCustomDBGrid::LayoutColumns()
{
    if (layoutLock > 0)
        return;
    ++layoutLock;
    // The refresh comes before the widths because the header needs its sections before they can be
    // resized.
    tableModel->Refresh();
    for (int i = 0; i < ColumnCount(); ++i)
        horizontalHeader()->resizeSection(i, columns[i]->width);
    --layoutLock;
    LinkRecordMoved();
}

TColumn *TCustomDBGrid::SelectedField() const
{
    const int index = SelectedIndex();
    return index >= 0 && index < ColumnCount() ? columns[index].get() : nullptr;
}

int TCustomDBGrid::SelectedIndex() const
{
    // Without a current cell the first column counts as selected; SelectedField checks the range,
    // so a grid with no columns gives null.
    return currentIndex().isValid() ? currentIndex().column() : 0;
}

void TCustomDBGrid::SetSelectedIndex(int index)
{
    const int row = currentIndex().isValid() ? currentIndex().row() : 0;
    setCurrentIndex(tableModel->index(row, index));
}

bool TCustomDBGrid::CurrentRowSelected() const
{
    TDataSet *dataSet = link->DataSet();
    return dataSet && selectedRows.contains(dataSet->GetBookmark());
}

bool TCustomDBGrid::RowSelected(int row) const
{
    TDataSet *dataSet = link->DataSet();
    if (!dataSet || selectedRows.isEmpty() || row == insertRow)
        return false;
    // Rows under the insert row stand one lower than their records: with insertRow 2, row 3 shows
    // record 2 while row 1 still shows record 1. The insert row itself was ruled out above.
    return selectedRows.contains(dataSet->RecordBookmark(insertRow >= 0 && row > insertRow ? row - 1 : row));
}

void TCustomDBGrid::SetCurrentRowSelected(bool on)
{
    TDataSet *dataSet = link->DataSet();
    if (!dataSet || !(options & dgMultiSelect) || CurrentRowSelected() == on)
        return;
    const TBookmark bookmark = dataSet->GetBookmark();
    if (bookmark.isEmpty())
        return;
    if (on)
        selectedRows << bookmark;
    else
        selectedRows.removeOne(bookmark);
    viewport()->update();
}

void TCustomDBGrid::LinkActiveChanged()
{
    // One reset for the new columns and rows together: each reset costs the headers a walk
    // over every row.
    ++layoutLock;
    // Columns that are already there survive a reopening; fields supply them just when there are
    // none.
    if (columns.empty() && link->Active())
        AddColumnsForFields();
    topRow = 0;
    tableModel->Reset();
    // The stored widths are put back after the model's reset, still under the lock so that they
    // are not reported.
    for (int i = 0; i < ColumnCount(); ++i)
        horizontalHeader()->resizeSection(i, columns[i]->width);
    --layoutLock;
    // Selected bookmarks are dropped on a layout change as well, since Link sends that event here
    // too.
    selectedRows.clear();
    SyncScrollBar();
    LinkRecordMoved();
}

void TCustomDBGrid::SyncInsertRow()
{
    TDataSet *dataSet = link->DataSet();
    if (!dataSet || dataSet->State() != dsInsert) {
        insertRow = -1;
        return;
    }
    // The row is chosen once and kept until the insert ends, whatever the dataset reports
    // meanwhile. With five records, appending gives row 5 and inserting at record 2 gives row 2; a
    // negative index becomes row 0.
    if (insertRow < 0)
        insertRow = appending ? dataSet->ViewRecordCount() : std::max(0, dataSet->CurrentViewIndex());
}

int TCustomDBGrid::RowCount() const
{
    TDataSet *dataSet = link->DataSet();
    if (!link->Active() || !dataSet)
        return 0;
    return dataSet->ViewRecordCount() + (insertRow >= 0 ? 1 : 0);
}

int TCustomDBGrid::WindowRowCount() const
{
    // A row that fits only partly is not counted: a viewport of 100 pixels with rows of 19 gives
    // 5. At least one row is allowed for, so the current record has a place in a very low grid,
    // and the dataset's own row count caps the result.
    const int fitting = viewport()->height() / std::max(1, verticalHeader()->defaultSectionSize());
    return std::min(RowCount(), std::max(1, fitting));
}

int TCustomDBGrid::CurrentRow() const
{
    TDataSet *dataSet = link->DataSet();
    if (!dataSet)
        return -1;
    return insertRow >= 0 ? insertRow : dataSet->CurrentViewIndex();
}

QVariant TCustomDBGrid::RowValue(int row, TField &field) const
{
    TDataSet *dataSet = link->DataSet();
    if (!dataSet)
        return QVariant();
    // The current record is read from the field itself, so values not yet posted show up; other
    // rows are read by position, shifted past the insert row.
    if (row == CurrentRow())
        return field.Value();
    return dataSet->RecordValue(insertRow >= 0 && row > insertRow ? row - 1 : row, field);
}

void TCustomDBGrid::LinkDataChanged()
{
    // insertRow has to be settled first because RowCount, and with it the size of the model,
    // depends on it.
    SyncInsertRow();
    tableModel->Refresh();
    LinkRecordMoved();
    viewport()->update();
}

void TCustomDBGrid::LinkRecordMoved()
{
    TDataSet *dataSet = link->DataSet();
    if (!link->Active() || !dataSet)
        return;
    SyncInsertRow();
    tableModel->Refresh();
    // The window is placed before the model row is computed, since topRow may change here.
    PlaceWindow();
    SyncScrollBar();
    const int row = CurrentRow() - topRow;
    if (row < 0 || row >= tableModel->rowCount())
        return;
    const QModelIndex current = currentIndex();
    const int col = current.isValid() ? current.column() : 0;
    if (current.row() != row) {
        // Setting the current cell calls currentChanged, which would send the move back to the
        // dataset without this flag. The column is kept, and a row that is already right is left
        // alone.
        syncing = true;
        selectionModel()->setCurrentIndex(tableModel->index(row, col), QItemSelectionModel::ClearAndSelect
                                                                      | ((options & dgRowSelect) ? QItemSelectionModel::Rows : QItemSelectionModel::NoUpdate));
        syncing = false;
        verticalHeader()->viewport()->update();
    }
}

void TCustomDBGrid::PlaceWindow()
{
    const int rows = tableModel->rowCount();
    const int current = CurrentRow();
    // The window moves no further than needed. With 100 rows, 10 of them shown and topRow 20, a
    // current row of 35 gives top 26 and one of 15 gives top 15. The clamp first brings topRow
    // back into range, at most 90 here, after rows have gone.
    int top = std::clamp(topRow, 0, std::max(0, RowCount() - rows));
    if (current >= 0 && current < top)
        top = current;
    else if (current >= top + rows)
        top = current - rows + 1;
    if (top == topRow)
        return;
    topRow = top;
    // An editor left open would show another record's text now.
    if (editor)
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    viewport()->update();
    verticalHeader()->viewport()->update();
}

void TCustomDBGrid::SyncScrollBar()
{
    // Setting the range or value can call scrollContentsBy, which would take it for the user's
    // scrolling and move the cursor.
    const QScopedValueRollback<bool> adjusting(adjustingBar, true);
    QScrollBar *bar = verticalScrollBar();
    const int rows = RowCount();
    // The bar stands for the current row and not for the window's top: 100 rows with 10 shown give
    // a range of 0 to 99. When all rows fit, the range is empty.
    bar->setRange(0, rows > tableModel->rowCount() ? rows - 1 : 0);
    bar->setPageStep(std::max(1, tableModel->rowCount()));
    bar->setSingleStep(1);
    bar->setValue(std::max(0, CurrentRow()));
}

void TCustomDBGrid::updateGeometries()
{
    {
        // The base class sizes the bar for the model's few rows. Its changes are ignored under the
        // flag, and SyncScrollBar then restores the range for the whole dataset.
        const QScopedValueRollback<bool> adjusting(adjustingBar, true);
        QTableView::updateGeometries();
    }
    SyncScrollBar();
}

void TCustomDBGrid::scrollContentsBy(int dx, int dy)
{
    // The model's rows never scroll (they all fit); the vertical bar moves the cursor.
    QTableView::scrollContentsBy(dx, 0);
    if (dy == 0 || adjustingBar)
        return;
    // The typed text is written before the cursor moves, because SetEditText writes to the current
    // record.
    CloseEditorCommitting();
    RunHandled(this, [this, row = verticalScrollBar()->value()] { MoveToRow(row); });
    // The dataset may not have gone to the row asked for; this puts the bar and the current cell
    // back on the record it is really on.
    LinkRecordMoved();
}

void TCustomDBGrid::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    {
        const QScopedValueRollback<bool> adjusting(adjustingBar, true);
        QTableView::scrollTo(index, hint);
    }
    SyncScrollBar();
}

bool TCustomDBGrid::viewportEvent(QEvent *event)
{
    const bool result = QTableView::viewportEvent(event);
    if (event->type() == QEvent::Resize && !resizingWindow && WindowRowCount() != tableModel->rowCount()) {
        // Refreshing can change the viewport's size again, for example when a scroll bar comes or
        // goes; the guard stops that resize from starting another round.
        const QScopedValueRollback<bool> guard(resizingWindow, true);
        tableModel->Refresh();
        LinkRecordMoved();
    }
    return result;
}

void TCustomDBGrid::CloseEditorCommitting()
{
    if (!editor)
        return;
    QWidget *open = editor;
    // Committing comes first, as it runs the delegate's setModelData; closing alone would drop the
    // typed text.
    commitData(open);
    closeEditor(open, QAbstractItemDelegate::SubmitModelCache);
}

bool TCustomDBGrid::NavigateByKey(const QKeyEvent &event)
{
    const bool plain = event.modifiers() == Qt::NoModifier || event.modifiers() == Qt::KeypadModifier;
    const bool control = event.modifiers() == Qt::ControlModifier;
    const int page = std::max(1, tableModel->rowCount());
    const int last = std::max(0, RowCount() - 1);
    // Targets are rows of the whole dataset. The base class knows just the model's rows and would
    // stop at the window's edge.
    int target = CurrentRow();
    int column = SelectedIndex();
    if (plain && event.key() == Qt::Key_Up)
        --target;
    else if (plain && event.key() == Qt::Key_Down)
        ++target;
    else if (plain && event.key() == Qt::Key_PageUp)
        target -= page;
    else if (plain && event.key() == Qt::Key_PageDown)
        target += page;
    else if (control && event.key() == Qt::Key_Home)
        target = 0, column = 0;
    else if (control && event.key() == Qt::Key_End)
        target = last, column = std::max(0, ColumnCount() - 1);
    else
        return false;
    // A page jump may overshoot: Page Up from row 4 with a page of 10 gives -6, which becomes 0.
    target = std::clamp(target, 0, last);
    CloseEditorCommitting();
    RunHandled(this, [this, target] { MoveToRow(target); });
    LinkRecordMoved();
    // The column is set after the move because LinkRecordMoved keeps the old column and
    // SetSelectedIndex uses the row that is current by then.
    if (column != SelectedIndex() && tableModel->rowCount() > 0)
        SetSelectedIndex(column);
    return true;
}

void TCustomDBGrid::MoveToRow(int row)
{
    TDataSet *dataSet = link->DataSet();
    if (!dataSet || !link->Active() || row == CurrentRow())
        return;
    // Both values are taken before CheckBrowseMode ends the insert. An unchanged count afterwards
    // means the new row is gone, so with insertRow 2 a target of 5 becomes 4; after a posted
    // insert the count has grown and the target stands.
    const int cancelledRow = insertRow;
    const int recordsBefore = dataSet->ViewRecordCount();
    dataSet->CheckBrowseMode();
    // A cancelled insert takes its row away from under the rows after it.
    if (cancelledRow >= 0 && dataSet->ViewRecordCount() == recordsBefore && row > cancelledRow)
        --row;
    row = std::min(row, dataSet->ViewRecordCount() - 1);
    // The dataset moves by a distance, measured from where CheckBrowseMode left it: from index 4
    // to row 7 is a move by 3.
    dataSet->MoveBy(row - dataSet->CurrentViewIndex());
}

void TCustomDBGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    if (syncing || !current.isValid())
        return;
    // Going to another column of the same row leaves the dataset alone, so a record being edited
    // is not posted by it.
    if (current.row() != (previous.isValid() ? previous.row() : -1)) {
        // The row is captured with the present topRow, before the move can shift the window under
        // it.
        RunHandled(this, [this, row = topRow + current.row()] { MoveToRow(row); });
        LinkRecordMoved();
    }
}

void TCustomDBGrid::keyPressEvent(QKeyEvent *event)
{
    TDataSet *dataSet = link->DataSet();
    if (dataSet && link->Active()) {
        if (event->key() == Qt::Key_Escape && (dataSet->State() == dsEdit || dataSet->State() == dsInsert)) {
            dataSet->Cancel();
            return;
        }
        // Down on the last record starts a new one. During an insert the condition fails and the
        // key goes on to NavigateByKey.
        if (event->key() == Qt::Key_Down && event->modifiers() == Qt::NoModifier && (options & dgEditing) && !readOnly
            && dataSet->CurrentViewIndex() == dataSet->ViewRecordCount() - 1 && dataSet->State() != dsInsert) {
            dataSet->CheckBrowseMode();
            // SyncInsertRow reads this flag when Append's events arrive and puts the new row at
            // the end instead of at the current record. It is cleared on failure too, or a later
            // insert would be shown at the end.
            appending = true;
            try {
                dataSet->Append();
            } catch (...) {
                appending = false;
                throw;
            }
            appending = false;
            return;
        }
        if (event->key() == Qt::Key_Space && (options & dgMultiSelect) && event->modifiers() == Qt::ControlModifier) {
            SetCurrentRowSelected(!CurrentRowSelected());
            return;
        }
        if (NavigateByKey(*event))
            return;
    }
    QTableView::keyPressEvent(event);
}

void TCustomDBGrid::focusOutEvent(QFocusEvent *event)
{
    QTableView::focusOutEvent(event);
    // Leaving the grid (not for its own editor) drops a new record nobody typed into.
    TDataSet *dataSet = link->DataSet();
    const QWidget *next = QApplication::focusWidget();
    if ((options & dgCancelOnExit) && dataSet && dataSet->State() == dsInsert && !dataSet->Modified()
        && !(next && isAncestorOf(next)))
        dataSet->Cancel();
}

void TCustomDBGrid::HeaderClicked(int section)
{
    if (section >= 0 && section < ColumnCount())
        TitleClick(*columns[section]);
}

void TCustomDBGrid::TitleClick(TColumn &column)
{
    if (OnTitleClick)
        OnTitleClick(column);
}

void TCustomDBGrid::SectionMoved(int, int from, int to)
{
    // The header only shows the move; the columns take their new order and the header goes back
    // to its identity mapping so that section i stays column i.
    auto moved = std::move(columns[from]);
    columns.erase(columns.begin() + from);
    // The target counts positions with the moved column already taken out: moving 0 to 2 in A B C
    // leaves B C and then gives B C A.
    columns.insert(columns.begin() + to, std::move(moved));
    QHeaderView *header = horizontalHeader();
    // Moving the section back would otherwise report a move of its own and enter this method
    // again.
    const QSignalBlocker blocker(header);
    header->moveSection(to, from);
    // With the mapping undone, the sections between the two positions stand for other columns and
    // need those columns' widths.
    for (int i = 0; i < ColumnCount(); ++i)
        header->resizeSection(i, columns[i]->width);
    viewport()->update();
    ColumnMoved(from, to);
}

void TCustomDBGrid::ColumnMoved(int, int)
{
    if (OnColumnMoved)
        OnColumnMoved();
}

void TCustomDBGrid::ColWidthsChanged()
{
    if (OnColWidthsChanged)
        OnColWidthsChanged();
}

void TCustomDBGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTableView::mouseDoubleClickEvent(event);
    DblClick();
}

void TCustomDBGrid::DblClick()
{
    if (OnDblClick)
        OnDblClick();
}

void TCustomDBGrid::EditButtonClick()
{
    if (OnEditButtonClick)
        OnEditButtonClick();
}

QString TCustomDBGrid::RecordDisplayText(int row, TField &field) const
{
    TDataSet *dataSet = link->DataSet();
    if (!dataSet)
        return QString();
    if (row == CurrentRow())
        return field.DisplayText();
    // Other rows have no field object holding their value, so their raw value is turned into text
    // by data type instead of by the field's DisplayText.
    return ValueText(RowValue(row, field), field.DataType());
}

void TCustomDBGrid::PaintCell(QPainter &painter, const QRect &rect, int row, int dataCol, TGridDrawState state)
{
    // The row is kept in a member because DrawColumnCell and its handler are not given it;
    // DefaultDrawColumnCell reads it to find the text. Outside painting it is -1.
    paintingRecord = row;
    try {
        DrawCell(painter, rect, row, dataCol, state);
    } catch (const std::exception &) {
        // A cell that cannot be painted stays as it is; painting goes on.
    }
    paintingRecord = -1;
}

void TCustomDBGrid::DrawCell(QPainter &painter, const QRect &rect, int, int dataCol, TGridDrawState state)
{
    if (dataCol < ColumnCount())
        DrawColumnCell(painter, rect, dataCol, *columns[dataCol], state);
}

void TCustomDBGrid::DrawColumnCell(QPainter &painter, const QRect &rect, int dataCol, TColumn &column, TGridDrawState state)
{
    // The handler runs after the default drawing, so what it paints lies on top; with
    // defaultDrawing off it has the cell to itself.
    if (defaultDrawing)
        DefaultDrawColumnCell(painter, rect, dataCol, column, state);
    if (OnDrawColumnCell)
        OnDrawColumnCell(painter, rect, dataCol, column, state);
}

void TCustomDBGrid::DefaultDrawColumnCell(QPainter &painter, const QRect &rect, int, TColumn &column, TGridDrawState state)
{
    // A selected cell loses its highlight with the grid's focus unless dgAlwaysShowSelection is
    // set.
    const bool highlight = (state & gdSelected) && (hasFocus() || (options & dgAlwaysShowSelection));
    painter.fillRect(rect, highlight ? palette().color(QPalette::Highlight) : column.Color());
    TField *field = column.Field();
    if (!field)
        return;
    painter.setPen(highlight ? palette().color(QPalette::HighlightedText) : palette().color(QPalette::Text));
    const Qt::Alignment align = column.Alignment() == taRightJustify ? Qt::AlignRight : column.Alignment() == taCenter ? Qt::AlignHCenter : Qt::AlignLeft;
    painter.drawText(rect.adjusted(2, 0, -2, 0), align | Qt::AlignVCenter, RecordDisplayText(paintingRecord, *field));
}

QString TCustomDBGrid::GetEditText(int dataCol)
{
    if (!link->Active() || dataCol < 0 || dataCol >= ColumnCount())
        return QString();
    TField *field = columns[dataCol]->Field();
    // The field is the current record's, in its editing form; cells are painted with DisplayText
    // instead.
    return field ? field->Text() : QString();
}

void TCustomDBGrid::SetEditText(int dataCol, const QString &text)
{
    if (dataCol < 0 || dataCol >= ColumnCount())
        return;
    TField *field = columns[dataCol]->Field();
    // link->Edit() stands last because it asks the dataset to enter edit state, which is not
    // wanted for a field that refuses changes.
    if (!field || !field->CanModify() || !link->Edit())
        return;
    field->SetAsString(text);
}

bool TCustomDBGrid::CanEditShow()
{
    // During a layout the columns and the model may not match yet, so no editor opens then.
    if (layoutLock > 0 || !(options & dgEditing) || readOnly || !link->Active() || link->ReadOnly())
        return false;
    TColumn *column = SelectedField();
    return column && column->Field() && !column->ReadOnly();
}

TInplaceEdit *TCustomDBGrid::CreateEditor(QWidget *parent)
{
    return new TInplaceEdit(*this, parent);
}
