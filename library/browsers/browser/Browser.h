#pragma once

#include "library/browsers/browser/BrowserGrid.h"
#include "library/browsers/items/BrowserItems.h"
#include "library/browsers/items/BrowserItemsOwner.h"
#include "library/browsers/tree/DBPropertyTree.h"
#include "platform/data/dataset/DataSource.h"
#include "platform/ui/forms/Form.h"
#include "platform/ui/dbgrid/DBGrid.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class TBrowser;
class TDatabaseInterfaceHolder;
class TLinkedDataset;
class TParams;

// How a record browser shows its dataset: a grid of records or a list of the current record.
enum TBrowserStyle { bsGrid, bsList };

// Watches the browser's data source: hides the views when the dataset opens or closes, chooses
// the links of link items again when the record changes and keeps parameterised lookups current.
class TBrowserLink : public TDataLink
{
public:
    explicit TBrowserLink(TBrowser &browser) : browser(browser) {}
    void DataEvent(TDataEvent event, qintptr info) override;

protected:
    void ActiveChanged() override;

private:
    // Whether a link item now has another link than before.
    bool LinksChanged();

    TBrowser &browser;
};

// The record browser: a dataset shown as a grid (one column per item) or as the list of the
// current record (one row per item), shaped by its browser items.
class TBrowser : public QWidget, public IBrowserItemsOwner
{
    Q_OBJECT
public:
    using BrowserNotifyEvent = std::function<void(TBrowser &sender, TBrowserItem *item)>;
    using NotifyEvent = std::function<void(QObject *sender)>;
    using ActionClickEvent = std::function<void(TBrowser &browser, TBrowserItem &item, TDataSet *destDataset,
                                                const QString &sourceField, const QString &destField)>;
    // The parameter list of a lookup definition whose parameters follow the browsed record;
    // nullptr for a definition without one.
    using LookupParamsFinder = std::function<TParams *(TLinkedDataset &definition)>;

    explicit TBrowser(QWidget *parent = nullptr);
    ~TBrowser() override;

    TFormBorderStyle BorderStyle() const { return borderStyle; }
    void SetBorderStyle(TFormBorderStyle value);
    bool ReadOnly() const { return link->ReadOnly(); }
    void SetReadOnly(bool value);
    // Takes effect at the next Rebuild.
    TBrowserStyle Style() const { return style; }
    void SetStyle(TBrowserStyle value) { style = value; }
    TDBGridOptions GridOptions() const { return gridOptions; }
    void SetGridOptions(TDBGridOptions value);
    const QString &GridClassName() const { return gridClassName; }
    void SetGridClassName(const QString &value) { gridClassName = value; }
    // Whether GridClassName is stored: only when it is not the default class.
    bool GridClassNameStored() const;
    TDataSource *DataSource() const { return link->DataSource(); }
    void SetDataSource(TDataSource *source) { link->SetDataSource(source); }
    const QString &CaptionSuffix() const { return captionSuffix; }
    void SetCaptionSuffix(const QString &value) { captionSuffix = value; }
    TDisplayLabelStyle LabelStyle() const { return labelStyle; }
    void SetLabelStyle(TDisplayLabelStyle value) { labelStyle = value; }
    int ListDelimiterPos() const { return listDelimiterPos; }
    void SetListDelimiterPos(int value);
    bool GridColumnSelect() const { return gridColumnSelect; }
    void SetGridColumnSelect(bool value) { gridColumnSelect = value; }

    BrowserNotifyEvent OnAfterEdit;
    NotifyEvent OnAfterGridResize;
    // Kept for the owner.
    ActionClickEvent OnLinkActionClick;
    ActionClickEvent OnSubformActionClick;
    NotifyEvent OnSelectionChanged;
    NotifyEvent OnListDelimiterChange;

    TBrowserItems &BrowserItems() const { return *browserItems; }
    // The stored definition shown, set by the owner (not owned).
    TLinkedDataset *LinkedDataset = nullptr;
    // Where lookup, pick-list and link sources are found (not owned); may be none.
    TDatabaseInterfaceHolder *Interfaces = nullptr;
    // The items editor returned OK at least once.
    bool ItemsWereChanged() const { return itemsChanged; }
    bool Rebuilding() const { return rebuilding; }
    bool Resizing() const { return resizing; }

    // Builds the current view anew from the items; does nothing while a rebuild runs.
    void Rebuild() override;
    void HideViews();
    // The data link's dataset; none when it cannot be had.
    TDataSet *GetDataSet() const;
    // The grid view in grid style, else none.
    TBrowserGrid *GetGrid() const;
    TDBPropertyTree *ListView() const { return listView; }
    // Copies the items and tells the data link the layout changed.
    void SetBrowserItems(const TBrowserItems &items);

    // A column moved in the grid: the item it shows takes the place of the item shown by the
    // column that was at the target.
    void ColumnMoved(int fromIndex, int toIndex);
    // The grid's columns were resized: each item of a shown field takes its column's width.
    void GridWidthsChanged(const std::function<void()> &gridNotification);
    // Re-reads lookups whose parameters follow the current record.
    void RefreshLookupParams();

    // How lookup definitions give their parameter lists; an empty finder restores the default,
    // the lists of BDE query and stored-procedure definitions.
    static void SetLookupParamsFinder(LookupParamsFinder finder);
    // The parameter list of a lookup definition, through the finder; none without one.
    static TParams *LookupParamsOf(TLinkedDataset &definition);
    // The definition of a value list or lookup source: through the holder, else, for ids
    // that leave the interface and database open, in the database of the own definition.
    TLinkedDataset *FindSource(const TGUID &interfaceId, std::int32_t databaseId, std::int32_t datasetId) const;

    // The owner side of the item list.
    TDataSet *SourceDataSet() override { return GetDataSet(); }
    void ReadSourceValues(const TGUID &interfaceId, std::int32_t databaseId, std::int32_t datasetId,
                          const QStringList &fields, std::vector<QStringList> &rows) override;
    bool BrowserReadOnly() const override { return ReadOnly(); }
    void ItemsChanged() override { itemsChanged = true; }

private:
    void BuildGridView();
    void BuildListView();
    void BuildColumns(TDataSet &dataSet);
    void AddColumn(TDataSet &dataSet, TBrowserItem &item, TField *field);
    void SetLookupSource(TDBXColumn &column, const TBrowserItem &item);
    // Frees the lookup datasets and sources of the last build.
    void FreeLookups();
    void ReplaceLookupDataSet(TDBXColumn &column, TLinkedDataset &definition);
    void ApplyBorderStyle(QWidget *view) const;

    std::unique_ptr<TBrowserLink> link;
    std::unique_ptr<TBrowserItems> browserItems;
    TFormBorderStyle borderStyle = bsSingle;
    TBrowserStyle style = bsGrid;
    TDBGridOptions gridOptions = defaultDBGridOptions;
    QString gridClassName = QStringLiteral("TBrowserGrid");
    QString captionSuffix = QStringLiteral(":");
    TDisplayLabelStyle labelStyle = lsLogical;
    int listDelimiterPos = 120;
    bool gridColumnSelect = true;
    bool itemsChanged = false;
    bool rebuilding = false;
    bool resizing = false;
    bool destroying = false;
    QPointer<TBrowserGrid> grid;
    QPointer<TDBPropertyTree> listView;
    // The item each grid column shows, in column order.
    std::vector<TBrowserItem *> columnItems;
    std::vector<std::unique_ptr<TDataSource>> lookupSources;
    std::vector<QPointer<TDataSet>> lookupDataSets;
};
