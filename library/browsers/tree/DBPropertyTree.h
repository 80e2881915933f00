#pragma once

#include "library/browsers/items/BrowserItems.h"
#include "library/trees/properties/PropertyTree.h"
#include "platform/data/dataset/DataSource.h"

#include <memory>

class TDBPropertyTree;

// Connects the data-aware property tree to its data source: every notification rebuilds the
// tree's rows from the current record.
class TDBPropertyTreeDataLink : public TDataLink
{
public:
    explicit TDBPropertyTreeDataLink(TDBPropertyTree &tree) : tree(tree) {}

protected:
    void ActiveChanged() override;
    void DataSetChanged() override;
    void LayoutChanged() override;
    void RecordChanged(TField *field) override;
    void FocusControl(TField *field) override;
    void EditingChanged() override {}
    void UpdateData() override {}

private:
    TDBPropertyTree &tree;
};

// The current record of a dataset as a two-column property tree, one row per browser item,
// edits written back into the record (and posted at once with AutoPost).
class TDBPropertyTree : public TPropertyTree
{
    Q_OBJECT
public:
    explicit TDBPropertyTree(QWidget *parent = nullptr);
    ~TDBPropertyTree() override;

    bool ReadOnly() const { return readOnly; }
    void SetReadOnly(bool value);
    bool ShowHiddenItems() const { return showHiddenItems; }
    void SetShowHiddenItems(bool value);
    bool AutoPost() const { return autoPost; }
    void SetAutoPost(bool value) { autoPost = value; }
    TDataSource *DataSource() const { return dataLink->DataSource(); }
    void SetDataSource(TDataSource *source);
    // Takes effect at the next refresh.
    TDisplayLabelStyle LabelStyle() const { return labelStyle; }
    void SetLabelStyle(TDisplayLabelStyle value) { labelStyle = value; }
    // The tree's own copy of the items; setting copies the given list and refreshes.
    TBrowserItems &BrowserItems() const { return *browserItems; }
    void SetBrowserItems(const TBrowserItems &items);
    bool KeepSelection = true;
    bool Posting() const { return posting; }

    // Rebuilds the rows from the current record (not while posting, nor before the window
    // exists).
    void RefreshProperties(TField *field = nullptr);
    void DoPropertyChange(TProperty *Prop, bool StateClicked) override;
    // Selects the row bound to the field; no row kind binds one, so the selection is cleared.
    void FocusField(TField *field);

protected:
    void showEvent(QShowEvent *event) override;

private:
    // The items the rows were made from: the own list, or the default items of the dataset.
    const TBrowserItems &ShownItems() const;

    std::unique_ptr<TDBPropertyTreeDataLink> dataLink;
    std::unique_ptr<TBrowserItems> browserItems;
    // The default items of the last refresh, kept while their rows may still be written back.
    std::unique_ptr<TBrowserItems> defaultItems;
    bool readOnly = false;
    bool showHiddenItems = false;
    bool autoPost = false;
    TDisplayLabelStyle labelStyle = lsLogical;
    bool posting = false;
};
