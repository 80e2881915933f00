/*
 * Shows a dataset as a grid or as a list of the current record, shaped by browser items. Rebuild
 * drives it: it makes default items when there are none, opens the dataset, then builds the view
 * that style selects. Grid columns and items are paired by position in columnItems, which
 * ColumnMoved keeps in step. Lookup columns get datasets and sources of their own, which the
 * browser holds until FreeLookups. While the rebuilding flag is set, a nested Rebuild returns at
 * once and width changes are not copied to the items.
 */
#include "library/browsers/browser/Browser.h"

#include "library/browsers/browser/BrowserGrid.h"
#include "library/browsers/browser/GridClasses.h"
#include "library/browsers/browser/LookupParams.h"
#include "library/browsers/tree/DBPropertyTree.h"
#include "library/controls/drawing/FontChoice.h"
#include "library/data/databases/LinkedDatabase.h"
#include "library/data/items/LinkedDataset.h"
#include "library/data/registry/DatabaseInterfaceHolder.h"
#include "platform/data/dataset/DataSet.h"

#include <QVBoxLayout>

namespace {

// Must match the initial gridClassName in the class, or an untouched browser would report its
// class name as one to store.
const QString defaultGridClass = QStringLiteral("TBrowserGrid");
constexpr int separatorWidth = 5;

TBrowser::LookupParamsFinder &ParamsFinder()
{
    // One finder serves all browsers. As a local static it is built on first use, so it can be
    // replaced even during static initialisation.
    static TBrowser::LookupParamsFinder finder = LookupDefinitionParams;
    return finder;
}

// The drop-down rows of a list of count entries: all of ten or fewer, else 8.
int ListRows(qsizetype count)
{
    return count <= 10 ? int(count) : 8;
}

// The drop-down rows of a lookup dataset: 8 for more than ten records, else its records, at
// least one.
int LookupRows(TDataSet &lookup)
{
    const int count = lookup.RecordCount();
    if (count > 10)
        return 8;
    return count > 0 ? count : 1;
}

} // namespace

TBrowser::TBrowser(QWidget *parent)
    : QWidget(parent), link(std::make_unique<TBrowserLink>(*this)),
      browserItems(std::make_unique<TBrowserItems>(this))
{
    // Lets the browser itself take the focus, which Rebuild then passes on to the current view.
    setFocusPolicy(Qt::StrongFocus);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

TBrowser::~TBrowser()
{
    // Set first, so that a Rebuild set off by the teardown below returns at once. The link goes
    // before the views, and the lookups go last because grid columns refer to their sources.
    destroying = true;
    link.reset();
    delete grid;
    delete listView;
    FreeLookups();
}

void TBrowser::SetBorderStyle(TFormBorderStyle value)
{
    if (borderStyle == value)
        return;
    borderStyle = value;
    ApplyBorderStyle(grid);
    ApplyBorderStyle(listView);
}

void TBrowser::ApplyBorderStyle(QWidget *view) const
{
    // The cast gives null for a null view, so this can be called before the views exist.
    if (auto *frame = qobject_cast<QFrame *>(view))
        frame->setFrameShape(borderStyle == bsNone ? QFrame::NoFrame : QFrame::StyledPanel);
}

void TBrowser::SetReadOnly(bool value)
{
    // The link holds the value that ReadOnly() reads. Views built later pick it up from there;
    // existing ones are told here.
    link->SetReadOnly(value);
    if (grid)
        grid->SetReadOnly(value);
    if (listView)
        listView->SetReadOnly(value);
}

void TBrowser::SetGridOptions(TDBGridOptions value)
{
    if (gridOptions == value)
        return;
    gridOptions = value;
    if (grid)
        grid->SetOptions(value);
}

bool TBrowser::GridClassNameStored() const
{
    return gridClassName.compare(defaultGridClass, Qt::CaseInsensitive) != 0;
}

void TBrowser::SetListDelimiterPos(int value)
{
    // Kept even without a list view: BuildListView applies it later.
    listDelimiterPos = value;
    if (listView)
        listView->SetSourceWidth(value);
}

void TBrowser::HideViews()
{
    if (grid)
        grid->hide();
    if (listView)
        listView->hide();
}

TDataSet *TBrowser::GetDataSet() const
{
    // The link is null while the destructor deletes the views, so a call from there gets no
    // dataset.
    return link ? link->DataSet() : nullptr;
}

TBrowserGrid *TBrowser::GetGrid() const
{
    // A grid left over from grid style still exists, hidden, in list style, hence the test of the
    // style and not just of the pointer.
    return style == bsGrid ? grid.data() : nullptr;
}

void TBrowser::SetBrowserItems(const TBrowserItems &items)
{
    browserItems->Assign(items);
    link->DataEvent(deLayoutChange, 0);
}

void TBrowser::SetLookupParamsFinder(LookupParamsFinder finder)
{
    ParamsFinder() = finder ? std::move(finder) : LookupParamsFinder(LookupDefinitionParams);
}

TParams *TBrowser::LookupParamsOf(TLinkedDataset &definition)
{
    const LookupParamsFinder &finder = ParamsFinder();
    return finder ? finder(definition) : nullptr;
}

void TBrowser::Rebuild()
{
    if (rebuilding || destroying)
        return;
    rebuilding = true;
    // Default items made for an empty list last for this rebuild only. The list is empty again
    // afterwards, so the next rebuild makes them anew from the dataset it then has.
    const bool temporary = browserItems->GetCount() == 0;
    // Works as a destructor so that it also runs on the early return and on exceptions; otherwise
    // rebuilding would stay set and block later rebuilds.
    struct RebuildEnd
    {
        TBrowser &browser;
        bool temporary;
        ~RebuildEnd()
        {
            if (temporary) {
                // These are plain pointers into browserItems, so they must go before the items do.
                browser.columnItems.clear();
                browser.browserItems->Clear();
            }
            browser.rebuilding = false;
        }
    } end{*this, temporary};
    if (temporary)
        browserItems->MakeDefault(GetDataSet());
    TDataSet *dataSet = GetDataSet();
    if (!dataSet)
        return;
    dataSet->DisableControls();
    // Declared after RebuildEnd and so destroyed before it: the controls come back on while
    // rebuilding is still set, and events raised by that cannot start a nested rebuild.
    struct ControlsEnd
    {
        TDataSet &dataSet;
        ~ControlsEnd() { dataSet.EnableControls(); }
    } controls{*dataSet};
    try {
        dataSet->Open();
    } catch (const std::exception &) {
        // The views show what the dataset gives.
    }
    browserItems->ApplyFieldSettings(dataSet);
    if (style == bsGrid) {
        // Must come before BuildColumns, as it empties the grid, columnItems and the lookups that
        // BuildColumns fills again.
        BuildGridView();
        BuildColumns(*dataSet);
    } else {
        BuildListView();
    }
    // True when the browser itself has the focus, not when a child has it, so a focused child view
    // is left alone.
    if (hasFocus()) {
        if (QWidget *view = style == bsGrid ? static_cast<QWidget *>(grid) : listView)
            view->setFocus();
    }
    if (dataSet->Active())
        dataSet->Resync();
}

void TBrowser::BuildGridView()
{
    if (listView)
        listView->hide();
    // The grid is created once and then hidden or shown. The class name is read only here, so a
    // name set later does not change an existing grid.
    if (!grid) {
        grid = CreateBrowserGrid(gridClassName);
        grid->setObjectName(QStringLiteral("Grid"));
        grid->setParent(this);
        layout()->addWidget(grid);
        TDBGridOptions options = gridOptions;
        if (ReadOnly())
            options &= ~(dgEditing | dgAlwaysShowEditor);
        grid->SetOptions(options);
        ApplyBorderStyle(grid);
        grid->SetColumnSelect(gridColumnSelect);
    }
    grid->show();
    grid->SetDataSource(DataSource());
    grid->BeginLayout();
    while (grid->ColumnCount() > 0)
        grid->RemoveColumn(grid->ColumnCount() - 1);
    grid->EndLayout();
    columnItems.clear();
    // Safe to free only now that the columns using these lookup sources have been removed.
    FreeLookups();
    grid->SetReadOnly(ReadOnly());
}

void TBrowser::BuildListView()
{
    if (grid)
        grid->hide();
    if (!listView) {
        listView = new TDBPropertyTree(this);
        listView->hide();
        listView->setObjectName(QStringLiteral("ListView"));
        QFont font = listView->font();
        font.setFamily(PreferredDefaultFontName());
        listView->setFont(font);
        layout()->addWidget(listView);
    }
    listView->SetDataSource(DataSource());
    listView->SetLabelStyle(labelStyle);
    ApplyBorderStyle(listView);
    listView->SetReadOnly(ReadOnly());
    listView->show();
    // Qt lays out lazily; this forces the geometry now, so the list has its size before the
    // delimiter position is set.
    layout()->activate();
    listView->SetSourceWidth(listDelimiterPos);
    listView->BrowserItems().SetBrowser(this);
    // Switched off just while the new items go in. KeepAgain turns it on again even if
    // SetBrowserItems throws.
    listView->KeepSelection = false;
    struct KeepAgain
    {
        TDBPropertyTree &tree;
        ~KeepAgain() { tree.KeepSelection = true; }
    } keep{*listView};
    listView->SetBrowserItems(*browserItems);
}

void TBrowser::BuildColumns(TDataSet &dataSet)
{
    grid->BeginLayout();
    struct LayoutEnd
    {
        TBrowserGrid &grid;
        ~LayoutEnd() { grid.EndLayout(); }
    } end{*grid};
    bool lastWasSeparator = false;
    for (int i = 0; i < browserItems->GetCount(); ++i) {
        TBrowserItem &item = browserItems->GetItem(i);
        if (!item.Visible)
            continue;
        const bool separator = item.FieldView == fvSeparator;
        TField *field = separator ? nullptr : dataSet.FindField(item.FieldName);
        // Separators are dropped at the start and after another separator: separator, A,
        // separator, separator, B gives the columns A, separator, B. Other items need a field in
        // the dataset and a view no higher than fvBinary.
        if (separator ? columnItems.empty() || lastWasSeparator
                      : !field || item.FieldView > fvBinary)
            continue;
        AddColumn(dataSet, item, field);
        lastWasSeparator = separator;
    }
}

void TBrowser::AddColumn(TDataSet &dataSet, TBrowserItem &item, TField *field)
{
    auto &column = static_cast<TDBXColumn &>(grid->AddColumn());
    // Added together with the grid column, so that entry n belongs to column n; ColumnMoved relies
    // on this.
    columnItems.push_back(&item);
    // No field means a separator here, since BuildColumns skips other items without one.
    if (!field) {
        column.SetTitleCaption(QString());
        column.SetWidth(separatorWidth);
        column.SetColor(palette().color(QPalette::Button));
        return;
    }
    column.SetFieldName(field->FieldName());
    column.SetTitleCaption(item.GetCaption(labelStyle) + (field->Required() ? QStringLiteral(" ®") : QString()));
    column.SetWidth(item.ColumnWidth);
    switch (item.FieldView) {
    case fvString:
    case fvComboList:
    case fvRadioList: {
        QStringList values;
        item.GetComboValues(values);
        column.SetPickList(values);
        // Ten values give ten rows, while twelve give eight.
        column.SetDropDownRows(ListRows(values.size()));
        break;
    }
    case fvDropDownList: {
        QStringList texts;
        QStringList values;
        item.GetRadioLists(texts, values);
        column.SetPickList(texts);
        column.SetPickValues(values);
        column.SetDropDownRows(ListRows(texts.size()));
        break;
    }
    case fvCheck:
        // An empty setting falls back to a semicolon-separated list of spellings. The two sides
        // are tested separately, so an item may set one and keep the default for the other.
        column.SetValueChecked(item.ValueChecked.isEmpty() ? QStringLiteral("True;T;Yes;Y;Ok") : item.ValueChecked);
        column.SetValueUnchecked(item.ValueUnchecked.isEmpty() ? QStringLiteral("False;F;No;N;None")
                                                               : item.ValueUnchecked);
        break;
    case fvLookup:
    case fvLookupList: SetLookupSource(column, item); break;
    default: break;
    }
    Q_UNUSED(dataSet);
}

void TBrowser::SetLookupSource(TDBXColumn &column, const TBrowserItem &item)
{
    // From here on, whatever is missing ends the setup early and leaves an ordinary column without
    // a lookup.
    if (!Interfaces)
        return;
    TLinkedDataset *definition =
        FindLinkedDataset(*Interfaces, item.LookupInterfaceID, item.LookupDatabaseID, item.LookupDatasetID);
    if (!definition)
        return;
    TDataSet *lookup = nullptr;
    try {
        lookup = definition->CreateDataset(grid, true);
    } catch (const std::exception &) {
        return;
    }
    if (!lookup)
        return;
    // Held as a QPointer, which turns null if the dataset is deleted elsewhere, as
    // ReplaceLookupDataSet does, so FreeLookups cannot delete it twice.
    lookupDataSets.emplace_back(lookup);
    auto source = std::make_unique<TDataSource>();
    source->SetDataSet(lookup);
    column.SetLookupDataSource(source.get());
    // The column keeps a raw pointer to the source. Moving the unique_ptr leaves the source at the
    // same address, and it must live as long as the column uses it.
    lookupSources.push_back(std::move(source));
    column.SetKeyField(item.LookupKeyField);
    column.SetListField(item.LookupListField);
    // Stored values above daCenter are cut to daCenter before the conversion to the enum.
    column.SetDropDownAlign(TDropDownAlign(std::min<int>(item.DropDownAlign, daCenter)));
    column.SetDropDownWidth(item.DropDownWidth);
    if (lookup->Active())
        column.SetDropDownRows(LookupRows(*lookup));
}

void TBrowser::FreeLookups()
{
    // The sources go first, so none is left pointing at a deleted dataset.
    lookupSources.clear();
    for (const QPointer<TDataSet> &lookup : lookupDataSets)
        delete lookup.data();
    lookupDataSets.clear();
}

void TBrowser::ColumnMoved(int fromIndex, int toIndex)
{
    const int count = int(columnItems.size());
    // Also covers temporary default items: columnItems is empty after such a rebuild, so the move
    // is ignored.
    if (fromIndex < 0 || fromIndex >= count || toIndex < 0 || toIndex >= count)
        return;
    TBrowserItem *moved = columnItems[std::size_t(fromIndex)];
    // Uses item indexes, not column positions, because hidden items take an index but have no
    // column. With items A, hidden H, B, C, moving column 0 to 2 gives A index 3, the place of C,
    // and columnItems becomes B, C, A.
    moved->SetIndex(columnItems[std::size_t(toIndex)]->GetIndex());
    columnItems.erase(columnItems.begin() + fromIndex);
    columnItems.insert(columnItems.begin() + toIndex, moved);
    if (OnAfterGridResize)
        OnAfterGridResize(this);
}

void TBrowser::GridWidthsChanged(const std::function<void()> &gridNotification)
{
    // Widths set while columns are being built come from the items themselves, so there is nothing
    // to copy back.
    if (rebuilding) {
        gridNotification();
        return;
    }
    resizing = true;
    // A failure in the notification is held back until the widths are copied and resizing is
    // reset, then thrown again.
    std::exception_ptr failure;
    try {
        gridNotification();
    } catch (...) {
        failure = std::current_exception();
    }
    for (int i = 0; grid && i < grid->ColumnCount(); ++i) {
        const TColumn &column = grid->Column(i);
        // Separator columns have no field name, so their width belongs to no item.
        if (column.FieldName().isEmpty())
            continue;
        if (TBrowserItem *item = browserItems->FindByFieldName(column.FieldName()))
            item->ColumnWidth = column.Width();
    }
    if (style == bsGrid && OnAfterGridResize)
        OnAfterGridResize(grid);
    resizing = false;
    if (failure)
        std::rethrow_exception(failure);
}

TLinkedDataset *TBrowser::FindSource(const TGUID &interfaceId, std::int32_t databaseId, std::int32_t datasetId) const
{
    TLinkedDataset *definition = Interfaces ? FindLinkedDataset(*Interfaces, interfaceId, databaseId, datasetId) : nullptr;
    // With a null interface id, database 0 and dataset 7, for example, dataset 7 is looked for in
    // the database of LinkedDataset.
    if (!definition && LinkedDataset && interfaceId.IsNull() && databaseId <= 0)
        definition = LinkedDataset->Database().FindDatasetById(datasetId);
    return definition;
}

void TBrowser::ReadSourceValues(const TGUID &interfaceId, std::int32_t databaseId, std::int32_t datasetId,
                                const QStringList &fields, std::vector<QStringList> &rows)
{
    try {
        TLinkedDataset *definition = FindSource(interfaceId, databaseId, datasetId);
        if (!definition)
            return;
        // Created without an owner, so this pointer frees it on every way out.
        std::unique_ptr<TDataSet> source(definition->CreateDataset(nullptr, true));
        if (!source)
            return;
        std::vector<TField *> sourceFields;
        for (const QString &name : fields) {
            TField *field = source->FindField(name);
            // One unknown field name gives no rows at all, so a row that is returned has a value
            // for each requested field, in the order asked.
            if (!field)
                return;
            sourceFields.push_back(field);
        }
        for (source->First(); !source->Eof(); source->Next()) {
            QStringList row;
            row.reserve(qsizetype(sourceFields.size()));
            for (TField *field : sourceFields)
                row << field->AsString();
            rows.push_back(std::move(row));
        }
    } catch (const std::exception &) {
        // The rows read so far stay.
    }
}

void TBrowser::RefreshLookupParams()
{
    const LookupParamsFinder &finder = ParamsFinder();
    if (!Interfaces || !finder)
        return;
    bool changed = false;
    for (int i = 0; i < browserItems->GetCount(); ++i) {
        const TBrowserItem &item = browserItems->GetItem(i);
        if (item.FieldView != fvLookup && item.FieldView != fvLookupList)
            continue;
        TLinkedDataset *definition =
            FindLinkedDataset(*Interfaces, item.LookupInterfaceID, item.LookupDatabaseID, item.LookupDatasetID);
        if (!definition)
            continue;
        // ApplyLookupParams stands to the left of || so that it still runs once changed is true;
        // the other way round, later items would keep old parameter values.
        if (TParams *params = finder(*definition))
            changed = ApplyLookupParams(*params, item.LookupParams, GetDataSet()) || changed;
        if (!changed || style != bsGrid || !grid)
            continue;
        for (int c = 0; c < grid->ColumnCount(); ++c) {
            TDBXColumn &column = grid->XColumn(c);
            if (column.LookupDataSource() && column.FieldName().compare(item.FieldName, Qt::CaseInsensitive) == 0)
                ReplaceLookupDataSet(column, *definition);
        }
    }
}

void TBrowser::ReplaceLookupDataSet(TDBXColumn &column, TLinkedDataset &definition)
{
    TDataSource *source = column.LookupDataSource();
    if (TDataSet *old = source->DataSet()) {
        // The TDataSource stays and only its dataset is exchanged, so the column keeps its key
        // field, list field and other settings.
        source->SetDataSet(nullptr);
        // The grid's editor may still be showing the old list: free it once the event is over.
        old->deleteLater();
    }
    TDataSet *fresh = nullptr;
    try {
        fresh = definition.CreateDataset(this, true);
    } catch (const std::exception &) {
    }
    // Null if the creation failed, which leaves the column with a source that has no dataset.
    source->SetDataSet(fresh);
    if (!fresh)
        return;
    // Recorded so that FreeLookups frees it too; the entry of the old dataset turns null when that
    // one is deleted.
    lookupDataSets.emplace_back(fresh);
    column.SetDropDownRows(LookupRows(*fresh));
}
