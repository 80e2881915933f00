/*
 * Follows the dataset for the browser: a change of active state hides the views unless a rebuild
 * is running, while data events refresh the lookup parameters and end in a rebuild when a visible
 * link item chose a different link.
 */
#include "library/browsers/browser/Browser.h"

void TBrowserLink::ActiveChanged()
{
    // The browser's own rebuild opens the dataset and shows the views it built.
    if (!browser.Rebuilding())
        browser.HideViews();
}

void TBrowserLink::DataEvent(TDataEvent event, qintptr info)
{
    TDataLink::DataEvent(event, info);
    bool rebuildDue = false;
    if (Active() && !Editing() && (event == deDataSetChange || event == deDataSetScroll))
        rebuildDue = LinksChanged();
    switch (event) {
    case deFieldChange:
    case deDataSetChange:
    case deDataSetScroll:
    case deLayoutChange:
    case deUpdateState:
    case deCheckBrowseMode:
        if (Active())
            browser.RefreshLookupParams();
        break;
    default: break;
    }
    // Comes last, after the lookup parameters were refreshed for the same event.
    if (rebuildDue)
        browser.Rebuild();
}

bool TBrowserLink::LinksChanged()
{
    bool changed = false;
    TBrowserItems &items = browser.BrowserItems();
    for (int i = 0; i < items.GetCount(); ++i) {
        TBrowserItem &item = items.GetItem(i);
        if (!item.Visible || item.FieldView != fvLink || item.MultiLinks.empty())
            continue;
        const std::int32_t before = item.CurrentLink;
        // The loop does not stop at the first difference, so every item that qualifies makes its
        // choice.
        if (item.ChooseLink() != before)
            changed = true;
    }
    return changed;
}
