#pragma once

#include "platform/ui/forms/Form.h"

#include <memory>

class QAction;
class QTreeWidget;
class QTreeWidgetItem;
class TBrowserItems;
class TDataSet;
class TDataSource;
class TDatabaseInterfaceHolder;
class TLinkedDataset;
class TStorage;

// The items editor "Главные элементы просмотра": the items of a browser in order, with their
// visibility, and the calculated fields, edited on a copy of the caller's list.
class TBrowserItemsForm : public TForm
{
    Q_OBJECT
public:
    TBrowserItemsForm(TDataSet *dataSet, TDatabaseInterfaceHolder *holder,
                      TLinkedDataset *linkedDataset, QWidget *parent = nullptr);
    ~TBrowserItemsForm() override;

    TBrowserItems &Items() const { return *items; }
    TStorage &Storage() const { return *storage; }
    void FillItemList();
    void FillCalcFieldList();

private:
    QAction *AddAction(const QString &name, const QString &caption, int image, const QString &hint,
                       void (TBrowserItemsForm::*handler)());
    void BuildToolBar(QWidget &toolBar);
    void BuildMenus();
    void UpdateActions();
    int SelectedItemIndex() const;
    int SelectedCalcFieldIndex() const;
    void SelectLastItem();
    void SelectLastCalcField();
    void ItemChanged(QTreeWidgetItem *entry, int column);
    void SaveColumnWidths();
    void RestoreColumnWidths();

    void ItemProperties();
    void MakeDefault();
    void ItemAdd();
    void ItemSeparator();
    void ItemDelete();
    void CalcFieldAdd();
    void CalcFieldEdit();
    void CalcFieldRemove();

    std::unique_ptr<TBrowserItems> items;
    TDataSet *dataSet;
    TDatabaseInterfaceHolder *holder;
    TLinkedDataset *linkedDataset;
    TDataSource *dataSource;
    TStorage *storage;
    QTreeWidget *listItems;
    QTreeWidget *listCalcFields;
    bool refilling = false;
};

// Edits items on a copy; on OK the copy replaces the caller's items and calculated fields.
bool EditBrowserItems(const QString &caption, TBrowserItems &items, TDataSet *dataSet,
                      TDatabaseInterfaceHolder *holder, TLinkedDataset *linkedDataset);
