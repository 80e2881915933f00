/*
 * Keeps a property tree in step with the current record of a dataset. Data link notifications
 * about the record, layout or active state lead to RefreshProperties, which discards the rows and
 * builds them again from the browser items. Edits take the opposite path through DoPropertyChange,
 * which writes one row to its field. The posting flag joins the two: refreshes are ignored while a
 * write is running.
 */
#include "library/browsers/tree/DBPropertyTree.h"

#include "library/browsers/tree/RecordProperties.h"
#include "platform/base/Application.h"
#include "platform/data/dataset/DataSet.h"

void TDBPropertyTreeDataLink::ActiveChanged()
{
    tree.RefreshProperties();
}

void TDBPropertyTreeDataLink::DataSetChanged()
{
    tree.RefreshProperties();
}

void TDBPropertyTreeDataLink::LayoutChanged()
{
    tree.RefreshProperties();
}

void TDBPropertyTreeDataLink::RecordChanged(TField *field)
{
    tree.RefreshProperties(field);
}

void TDBPropertyTreeDataLink::FocusControl(TField *field)
{
    tree.FocusField(field);
}

TDBPropertyTree::TDBPropertyTree(QWidget *parent)
    : TPropertyTree(parent), dataLink(std::make_unique<TDBPropertyTreeDataLink>(*this)),
      browserItems(std::make_unique<TBrowserItems>())
{
    RowSelect = true;
    SetShowRoot(false);
}

TDBPropertyTree::~TDBPropertyTree()
{
    // The link goes first, so no notification can reach the tree once its items are gone.
    dataLink.reset();
    browserItems.reset();
}

void TDBPropertyTree::SetReadOnly(bool value)
{
    if (readOnly == value)
        return;
    readOnly = value;
    RefreshProperties();
}

void TDBPropertyTree::SetShowHiddenItems(bool value)
{
    if (showHiddenItems == value)
        return;
    showHiddenItems = value;
    RefreshProperties();
}

void TDBPropertyTree::SetDataSource(TDataSource *source)
{
    if (source != dataLink->DataSource())
        dataLink->SetDataSource(source);
}

void TDBPropertyTree::SetBrowserItems(const TBrowserItems &items)
{
    browserItems->Assign(items);
    RefreshProperties();
}

const TBrowserItems &TDBPropertyTree::ShownItems() const
{
    // Own items win if there are any. With neither list filled, the empty own list is returned, so
    // the reference is valid in every case.
    return browserItems->GetCount() > 0 || !defaultItems ? *browserItems : *defaultItems;
}

void TDBPropertyTree::RefreshProperties(TField *)
{
    // A write makes the dataset notify the link, and a rebuild at that point would remove the row
    // still being written.
    if (posting || !testAttribute(Qt::WA_WState_Created))
        return;
    TTreeProperties &rows = *Properties();
    rows.BeginUpdate();
    // Ends the update on every way out, including the early return for a closed dataset and an
    // exception.
    struct UpdateEnd
    {
        TTreeProperties &rows;
        bool keep;
        ~UpdateEnd() { rows.EndUpdate(keep); }
    } end{rows, KeepSelection};
    rows.Clear();
    TDataSet *dataSet = dataLink->DataSet();
    if (!dataSet || !dataSet->Active()) {
        defaultItems.reset();
        return;
    }
    if (browserItems->GetCount() > 0) {
        defaultItems.reset();
    } else {
        auto items = std::make_unique<TBrowserItems>(browserItems->Browser());
        items->SyncWithDataset(dataSet);
        defaultItems = std::move(items);
    }
    FillRecordProperties(dataSet, &rows, &ShownItems(), readOnly, showHiddenItems, labelStyle);
}

void TDBPropertyTree::DoPropertyChange(TProperty *Prop, bool)
{
    TDataSource *source = dataLink->DataSource();
    if (!source)
        return;
    posting = true;
    RunHandled(this, [&] {
        // Clears the flag while an exception is still leaving the function, so a failed write does
        // not block later refreshes.
        struct PostingEnd
        {
            bool &posting;
            ~PostingEnd() { posting = false; }
        } end{posting};
        PostRecordProperty(source->DataSet(), Prop, ShownItems(), autoPost);
    });
}

void TDBPropertyTree::FocusField(TField *field)
{
    if (field)
        SelectProperty(nullptr);
}

void TDBPropertyTree::showEvent(QShowEvent *event)
{
    // Refreshes are skipped until the window exists, so a tree that is still empty is filled here.
    // One that already has rows is not rebuilt when shown again.
    const bool first = Properties()->GetCount() == 0;
    TPropertyTree::showEvent(event);
    if (first)
        RefreshProperties();
}
