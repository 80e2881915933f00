/*
 * Gives a browser item its position, captions, value lists, copying and dialogs. The position is
 * not stored but looked up in the owner's list at each call. Value lists come from the item's own
 * strings or, when a dataset id is set, from records read through the owner's browser. The dialogs
 * are reached through installable functions, and editing returns false while these or the owner
 * are absent.
 */
#include "library/browsers/items/BrowserItem.h"

#include "library/browsers/automation/CBrowserItem.h"
#include "library/browsers/items/BrowserItems.h"
#include "library/browsers/items/BrowserItemsDialogs.h"
#include "library/browsers/items/BrowserItemsOwner.h"
#include "library/browsers/items/NameCase.h"
#include "library/core/streams/PropertyStreamFactories.h"

#include <QHash>
#include <QSet>

#include <algorithm>

int TBrowserItem::GetIndex() const
{
    return owner ? owner->IndexOf(*this) : -1;
}

void TBrowserItem::SetIndex(int newIndex)
{
    // Move limits newIndex to the list, so a value past the end puts the item last.
    if (owner)
        owner->Move(GetIndex(), newIndex);
}

void TBrowserItem::Delete()
{
    // The owner frees this object during the call, so no member may be used afterwards.
    if (owner)
        owner->Delete(GetIndex());
}

// The base text is the first non-empty one of column name, display name and case-normalized field
// name. With field ID, display name Client and no column name, lsLogicalPhysical gives "Client
// (ID)" and lsPhysicalLogical "ID (Client)". Without a field name every style gives the bare base.
QString TBrowserItem::GetCaption(TDisplayLabelStyle labelStyle) const
{
    if (labelStyle == lsPhysical && !FieldName.isEmpty())
        return FieldName;
    QString base = !ColumnName.isEmpty()    ? ColumnName
                   : !DisplayName.isEmpty() ? DisplayName
                                            : NormalizeNameCase(FieldName);
    if (FieldName.isEmpty())
        return base;
    if (labelStyle == lsLogicalPhysical)
        return QStringLiteral("%1 (%2)").arg(base, FieldName);
    if (labelStyle == lsPhysicalLogical)
        return QStringLiteral("%1 (%2)").arg(FieldName, base);
    return base;
}

void TBrowserItem::GetComboValues(QStringList &strings) const
{
    strings.clear();
    QStringList texts;
    if (ComboDatasetID > 0) {
        // The output is already empty here, so without a browser the caller gets an empty list,
        // not the fixed ComboItems.
        IBrowserItemsOwner *browser = owner ? owner->Browser() : nullptr;
        if (!browser)
            return;
        std::vector<QStringList> rows;
        browser->ReadSourceValues(ComboInterfaceID, ComboDatabaseID, ComboDatasetID,
                                  {ComboField}, rows);
        for (const QStringList &row : rows)
            if (!row.isEmpty())
                texts.append(row.first());
    } else {
        texts = ComboItems;
    }
    // Duplicates go first, by hashing, so that only the distinct texts are sorted.
    QSet<QString> seen;
    seen.reserve(texts.size());
    for (const QString &text : std::as_const(texts))
        if (!seen.contains(text)) {
            seen.insert(text);
            strings.append(text);
        }
    // Sorting and the duplicate test both respect case, so "abc" and "Abc" remain two entries.
    strings.sort();
}

void TBrowserItem::GetRadioLists(QStringList &items, QStringList &values) const
{
    items.clear();
    values.clear();
    if (RadioDatasetID < 1) {
        // RadioValues sets the length: texts "One" with values "1", "2" give the texts One, 2.
        // Surplus texts are left out.
        for (qsizetype i = 0; i < RadioValues.size(); ++i) {
            items.append(i < RadioItems.size() ? RadioItems.at(i) : RadioValues.at(i));
            values.append(RadioValues.at(i));
        }
        return;
    }
    IBrowserItemsOwner *browser = owner ? owner->Browser() : nullptr;
    if (!browser)
        return;
    std::vector<QStringList> rows;
    browser->ReadSourceValues(RadioInterfaceID, RadioDatabaseID, RadioDatasetID,
                              {RadioItemsField, RadioValuesField}, rows);
    // Each display text once, with the value of its first record, in text order.
    QHash<QString, QString> valueOfText;
    std::vector<QString> texts;
    // Both columns are read below, so shorter rows are skipped.
    for (const QStringList &row : rows)
        if (row.size() >= 2 && !valueOfText.contains(row.at(0))) {
            valueOfText.insert(row.at(0), row.at(1));
            texts.push_back(row.at(0));
        }
    std::sort(texts.begin(), texts.end());
    for (const QString &text : texts) {
        items.append(text);
        values.append(valueOfText.value(text));
    }
}

// The source is saved in full before anything here is overwritten. The empty id and 0 passed to
// the load have no effect, because the load keeps the stored ids.
void TBrowserItem::Assign(const TBrowserItem &source)
{
    auto copy = CreateMemoryPropertyStream(QString());
    source.SaveToPropertyStream(*copy);
    LoadFromPropertyStream(*copy, TGUID(), 0);
    CurrentLink = -2;
}

bool TBrowserItem::Edit(TDatabaseInterfaceHolder *interfaces)
{
    if (!owner || !BrowserItemsDialogs().EditItem)
        return false;
    return BrowserItemsDialogs().EditItem(*this, interfaces);
}

bool TBrowserItem::EditLinks()
{
    if (!owner || !owner->Browser() || !BrowserItemsDialogs().EditLinks)
        return false;
    return BrowserItemsDialogs().EditLinks(*this);
}

// The static cast holds because CreateTwin makes a TCBrowserItem; an override must return that
// class or one derived from it.
std::shared_ptr<TCBrowserItem> TBrowserItem::GetAutomationObject()
{
    return std::static_pointer_cast<TCBrowserItem>(GetTwin());
}

std::shared_ptr<TComAutoObject> TBrowserItem::CreateTwin()
{
    return std::make_shared<TCBrowserItem>(this);
}
