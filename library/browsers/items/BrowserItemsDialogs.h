#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class TBrowserItem;
class TBrowserItems;
class TCalcField;
class TDataSet;
class TDatabaseInterfaceHolder;
class TLinkedDataset;

// The dialogs that edit browser items, installed by the dialogs' unit. A member that is not
// installed makes its caller answer false.
struct TBrowserItemsDialogs
{
    // The separator dialog for a separator, the item properties dialog for any other item.
    std::function<bool(TBrowserItem &item, TDatabaseInterfaceHolder *interfaces)> EditItem;
    // The conditional-links dialog of an item whose list a browser with a definition owns.
    std::function<bool(TBrowserItem &item)> EditLinks;
    // The items editor.
    std::function<bool(TBrowserItems &items, const QString &caption, TDataSet *dataSet,
                       TDatabaseInterfaceHolder *interfaces, TLinkedDataset *linkedDataset)>
        EditItems;
    // The field choice: lines to choose from, all selected at first; true on OK.
    std::function<bool(const QStringList &lines, std::vector<bool> &selected)> ChooseFields;
    // The calculated-field dialog.
    std::function<bool(TCalcField &field)> EditCalcField;
};

// The process-wide dialogs.
TBrowserItemsDialogs &BrowserItemsDialogs();
