/*
 * Forwards automation calls to a native browser item list. The methods fetch the list through
 * Items() inside a SafeCall lambda, so a call made after the list is gone takes the null branch
 * and answers 0, false or an empty pointer. Native items and calculated fields leave as the shared
 * twins that GetAutomationObject gives; GetNativeObject is the exception and hands out the raw
 * list.
 */
#include "library/browsers/automation/CBrowserItems.h"

#include "library/browsers/automation/CBrowserItem.h"
#include "library/browsers/automation/CCalcFields.h"
#include "library/browsers/items/BrowserItems.h"

TCBrowserItems::TCBrowserItems(TBrowserItems *items) : TComAutoObject(items) {}

TBrowserItems *TCBrowserItems::Items() const
{
    // The cast is unchecked; it holds because the constructor accepts nothing but a TBrowserItems.
    return static_cast<TBrowserItems *>(Object());
}

std::shared_ptr<TCBrowserItem> TCBrowserItems::Add()
{
    return SafeCall([&]() -> std::shared_ptr<TCBrowserItem> {
        TBrowserItems *items = Items();
        return items ? items->Add().GetAutomationObject() : nullptr;
    });
}

void TCBrowserItems::MakeDefault()
{
    SafeCall([&] {
        if (TBrowserItems *items = Items())
            items->MakeDefault(nullptr);
        // SafeCall needs a value to return; this one is dropped.
        return true;
    });
}

void TCBrowserItems::AddFieldsDialog()
{
    SafeCall([&] {
        if (TBrowserItems *items = Items())
            items->AddFieldsDialog();
        return true;
    });
}

int TCBrowserItems::GetCount()
{
    return SafeCall([&] {
        TBrowserItems *items = Items();
        return items ? items->GetCount() : 0;
    });
}

std::shared_ptr<TCBrowserItem> TCBrowserItems::GetItem(int Index)
{
    return SafeCall([&]() -> std::shared_ptr<TCBrowserItem> {
        TBrowserItems *items = Items();
        // The index is passed on as given and counts from 0. A bad one fails the call, whereas a
        // list that is gone gives an empty pointer.
        return items ? items->GetItem(Index).GetAutomationObject() : nullptr;
    });
}

bool TCBrowserItems::Edit()
{
    return SafeCall([&] {
        TBrowserItems *items = Items();
        // False means either that the list is gone or that the editor itself returned false.
        return items && items->Edit(QString(), nullptr, nullptr, nullptr);
    });
}

std::shared_ptr<TCBrowserItem> TCBrowserItems::FindByFieldName(const QString &Name)
{
    return SafeCall([&]() -> std::shared_ptr<TCBrowserItem> {
        TBrowserItems *items = Items();
        // A list that is gone and a name without a match both end as an empty pointer.
        TBrowserItem *item = items ? items->FindByFieldName(Name) : nullptr;
        return item ? item->GetAutomationObject() : nullptr;
    });
}

std::shared_ptr<TCBrowserItem> TCBrowserItems::FindByDisplayName(const QString &Name)
{
    return SafeCall([&]() -> std::shared_ptr<TCBrowserItem> {
        TBrowserItems *items = Items();
        TBrowserItem *item = items ? items->FindByDisplayName(Name) : nullptr;
        return item ? item->GetAutomationObject() : nullptr;
    });
}

TBrowserItems *TCBrowserItems::GetNativeObject()
{
    return SafeCall([&] { return Items(); });
}

std::shared_ptr<TCCalcFields> TCBrowserItems::GetCalcFields()
{
    return SafeCall([&]() -> std::shared_ptr<TCCalcFields> {
        TBrowserItems *items = Items();
        return items ? items->CalcFields().GetAutomationObject() : nullptr;
    });
}
