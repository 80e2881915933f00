/*
 * Holds one shared set of dialog callbacks, created on first use.
 */
#include "library/browsers/items/BrowserItemsDialogs.h"

TBrowserItemsDialogs &BrowserItemsDialogs()
{
    static TBrowserItemsDialogs dialogs;
    return dialogs;
}
