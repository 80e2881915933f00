/*
 * Hooks the item dialogs into the item model, which reaches them through the shared table that
 * BrowserItemsDialogs() returns. The adapters here look up the browser behind an item and pass its
 * data source, linked dataset and database to the dialog as context. Installing fills the hooks
 * one by one, while uninstalling resets the whole table at once.
 */
#include "library/browsers/items-dialogs/InstallItemDialogs.h"

#include "library/browsers/browser/Browser.h"
#include "library/browsers/items-dialogs/BrowserItemForm.h"
#include "library/browsers/items-dialogs/BrowserItemsForm.h"
#include "library/browsers/items-dialogs/CalcFieldForm.h"
#include "library/browsers/items-dialogs/FieldChoiceForm.h"
#include "library/browsers/items-dialogs/ItemLinksForm.h"
#include "library/browsers/items-dialogs/SeparatorForm.h"
#include "library/browsers/items/BrowserItems.h"
#include "library/browsers/items/BrowserItemsDialogs.h"
#include "library/data/databases/LinkedDatabase.h"
#include "library/data/items/LinkedDataset.h"

namespace {

TBrowser *BrowserOf(const TBrowserItem &item)
{
    // Null for an item without an owner and also when the owner's browser is not a TBrowser, so
    // callers have to check the result.
    return item.Owner() ? dynamic_cast<TBrowser *>(item.Owner()->Browser()) : nullptr;
}

bool EditItem(TBrowserItem &item, TDatabaseInterfaceHolder *holder)
{
    // A separator has its own dialog and needs no data context, so it branches off before the
    // browser is looked up.
    if (item.FieldView == fvSeparator)
        return EditBrowserSeparator(item);
    TBrowser *browser = BrowserOf(item);
    return EditBrowserItem(item, browser ? browser->DataSource() : nullptr,
                           browser ? browser->LinkedDataset : nullptr, holder);
}

bool EditLinks(TBrowserItem &item)
{
    TBrowser *browser = BrowserOf(item);
    // The conditions offered are field names of the linked dataset, so without one no dialog opens
    // and the item counts as unchanged.
    if (!browser || !browser->LinkedDataset)
        return false;
    QStringList conditions;
    browser->LinkedDataset->GetFieldNames(conditions);
    TLinkedDatabase &database = browser->LinkedDataset->Database();
    return EditItemLinks(item, item.SubMode, conditions,
                         {browser->Interfaces, &database, &database.Interface()});
}

} // namespace

void InstallBrowserItemsDialogs()
{
    TBrowserItemsDialogs &dialogs = BrowserItemsDialogs();
    dialogs.EditItem = EditItem;
    dialogs.EditLinks = EditLinks;
    // Only the argument order differs: EditBrowserItems takes the caption first.
    dialogs.EditItems = [](TBrowserItems &items, const QString &caption, TDataSet *dataSet,
                           TDatabaseInterfaceHolder *holder, TLinkedDataset *linkedDataset) {
        return EditBrowserItems(caption, items, dataSet, holder, linkedDataset);
    };
    dialogs.ChooseFields = ChooseBrowserFields;
    dialogs.EditCalcField = EditCalcField;
}

void UninstallBrowserItemsDialogs()
{
    BrowserItemsDialogs() = TBrowserItemsDialogs();
}
