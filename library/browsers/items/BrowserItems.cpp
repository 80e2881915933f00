/*
 * Owns the ordered items of a browser together with its calculated fields, and builds that list
 * from a dataset, from another list or from the user's choice. New items come from Add, which ties
 * them to this list; AddField and AddSeparator fill them in, and the larger operations use these
 * two. Items are held by pointer, so a reference to one survives adding and moving and ends when
 * that item is deleted or the list is cleared. The browser may be null, and then there is no
 * default dataset and nobody to notify.
 */
#include "library/browsers/items/BrowserItems.h"

#include "library/browsers/automation/CBrowserItems.h"
#include "library/browsers/items/BrowserItemsDialogs.h"
#include "library/browsers/items/BrowserItemsOwner.h"
#include "library/browsers/items/NameCase.h"
#include "platform/base/RangeError.h"
#include "platform/data/dataset/DataSet.h"

#include <algorithm>

TBrowserItems::TBrowserItems(IBrowserItemsOwner *browser)
    : browser(browser), calcFields(std::make_unique<TCalcFields>())
{
}

TBrowserItems::~TBrowserItems()
{
    // Runs in the destructor body because items and calcFields still exist here; they are
    // destroyed after it.
    DropCalculationHandlers();
}

TBrowserItem &TBrowserItems::GetItem(int index) const
{
    if (index < 0 || index >= GetCount())
        throw ERangeError(RangeErrorMessage());
    return *items[std::size_t(index)];
}

// Compares addresses, not contents, so an equal copy in another list gives -1.
int TBrowserItems::IndexOf(const TBrowserItem &item) const
{
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].get() == &item)
            return int(i);
    return -1;
}

// newIndex is the final position, counted after the item is taken out: in A B C D, moving 0 to 2
// gives B C A D. A wrong index throws, whereas newIndex is clamped; the check comes first, so the
// clamp never sees an empty list.
void TBrowserItems::Move(int index, int newIndex)
{
    if (index < 0 || index >= GetCount())
        throw ERangeError(RangeErrorMessage());
    newIndex = std::clamp(newIndex, 0, GetCount() - 1);
    auto moved = std::move(items[std::size_t(index)]);
    items.erase(items.begin() + index);
    items.insert(items.begin() + newIndex, std::move(moved));
}

void TBrowserItems::Delete(int index)
{
    if (index < 0 || index >= GetCount())
        throw ERangeError(RangeErrorMessage());
    items.erase(items.begin() + index);
}

void TBrowserItems::Clear()
{
    items.clear();
}

TBrowserItem &TBrowserItems::Add()
{
    items.push_back(std::make_unique<TBrowserItem>(this));
    return *items.back();
}

void TBrowserItems::AddCopies(const TBrowserItems &source)
{
    // The source may be this list: copy the items that are there now.
    const int count = source.GetCount();
    for (int i = 0; i < count; ++i) {
        // Add may reallocate the vector even when the source is this list, but it moves only the
        // pointers, so this reference stays valid.
        const TBrowserItem &original = source.GetItem(i);
        Add().Assign(original);
    }
}

void TBrowserItems::Assign(const TBrowserItems &source)
{
    // Without this test, Clear would empty the source before it is copied.
    if (&source == this)
        return;
    Clear();
    AddCopies(source);
    calcFields->Clear();
    for (int i = 0; i < source.CalcFields().GetCount(); ++i)
        calcFields->Add().Assign(source.CalcFields().GetItem(i));
}

// Returns the first match, ignoring case, or null. Separators made by AddSeparator have an empty
// field name, so searching for an empty name can find one.
TBrowserItem *TBrowserItems::FindByFieldName(const QString &name) const
{
    for (const auto &item : items)
        if (item->FieldName.compare(name, Qt::CaseInsensitive) == 0)
            return item.get();
    return nullptr;
}

TBrowserItem *TBrowserItems::FindByDisplayName(const QString &name) const
{
    for (const auto &item : items)
        if (item->DisplayName.compare(name, Qt::CaseInsensitive) == 0)
            return item.get();
    return nullptr;
}

// Whatever is not set here keeps the defaults of a new item; ColumnName stays empty, so the
// caption is taken from DisplayName.
TBrowserItem &TBrowserItems::AddField(const TField &field)
{
    TBrowserItem &item = Add();
    item.FieldName = field.FieldName();
    item.DisplayName = NormalizeNameCase(field.DisplayName());
    item.Required = field.Required();
    item.Visible = field.Visible();
    item.ReadOnly = field.ReadOnly();
    item.DefaultValue = field.DefaultExpression();
    item.FieldView = DefaultFieldView(field);
    return item;
}

TBrowserItem &TBrowserItems::AddSeparator(const QString &caption)
{
    TBrowserItem &item = Add();
    item.DisplayName = caption;
    item.ReadOnly = true;
    item.FieldView = fvSeparator;
    return item;
}

// Clears first, so the list ends up empty when neither the argument nor the browser supplies a
// dataset. Visible fields form the first group and hidden ones the second, each in dataset order
// under its own separator; a group without fields gets no separator.
void TBrowserItems::MakeDefault(TDataSet *dataSet)
{
    Clear();
    if (!dataSet && browser)
        dataSet = browser->SourceDataSet();
    if (!dataSet)
        return;
    const QList<TField *> &fields = dataSet->Fields();
    const bool anyVisible =
        std::any_of(fields.begin(), fields.end(), [](TField *f) { return f->Visible(); });
    const bool anyHidden =
        std::any_of(fields.begin(), fields.end(), [](TField *f) { return !f->Visible(); });
    if (anyVisible) {
        AddSeparator(QStringLiteral("Основные атрибуты"));
        for (TField *field : fields)
            if (field->Visible())
                AddField(*field);
    }
    if (anyHidden) {
        AddSeparator(QStringLiteral("Дополнительные атрибуты"));
        // AddField copies the field's false, which is overridden so that the items under the
        // second separator are shown.
        for (TField *field : fields)
            if (!field->Visible())
                AddField(*field).Visible = true;
    }
}

// Only fields of kind fkData are added, but an item of any kind stays as long as the dataset finds
// its field name. Separators stay regardless, and a null dataset changes nothing.
void TBrowserItems::SyncWithDataset(TDataSet *dataSet)
{
    if (!dataSet)
        return;
    for (TField *field : dataSet->Fields())
        if (field->FieldKind() == fkData && !FindByFieldName(field->FieldName()))
            AddField(*field);
    // Goes backwards because Delete shifts later items down: after deleting 3, the former 4 takes
    // its place and has already been checked. The reference is dead after Delete, so that must
    // remain its last use.
    for (int i = GetCount() - 1; i >= 0; --i) {
        const TBrowserItem &item = *items[std::size_t(i)];
        if (item.FieldView != fvSeparator && !dataSet->FindField(item.FieldName))
            Delete(i);
    }
}

// Throws when there is no dataset, it has no fields, or all of them are present. Without an
// installed chooser, or when the chooser returns false, the list stays as it was.
void TBrowserItems::AddFieldsDialog()
{
    TDataSet *dataSet = browser ? browser->SourceDataSet() : nullptr;
    if (!dataSet)
        throw Exception(QStringLiteral("Источник данных не подключен к TBrowser"));
    if (dataSet->FieldCount() == 0)
        throw Exception(QStringLiteral("В источнике данных нет полей"));
    QStringList lines;
    std::vector<TField *> candidates;
    for (TField *field : dataSet->Fields()) {
        const bool present = std::any_of(items.begin(), items.end(), [&](const auto &item) {
            return item->FieldName == field->FieldName();
        });
        if (!present) {
            lines.append(field->DisplayName());
            candidates.push_back(field);
        }
    }
    if (candidates.empty())
        throw Exception(QStringLiteral("Все поля источника данных уже добавлены"));
    // Runs parallel to lines and candidates, with every field ticked at first; the shared index
    // ties a tick to its field.
    std::vector<bool> selected(candidates.size(), true);
    const auto &choose = BrowserItemsDialogs().ChooseFields;
    if (!choose || !choose(lines, selected))
        return;
    bool added = false;
    // Bounded by both sizes, since the chooser receives the vector itself and could change its
    // length.
    for (std::size_t i = 0; i < candidates.size() && i < selected.size(); ++i)
        if (selected[i]) {
            AddField(*candidates[i]);
            added = true;
        }
    // The browser cannot be null here, because the dataset came from it. One rebuild covers all
    // the added fields.
    if (added)
        browser->Rebuild();
}

// The dataset is synchronised before the dialog opens, so the dialog starts with an item for each
// data field. Those additions and removals remain when the result is false; the browser is told of
// changes only after the dialog succeeds.
bool TBrowserItems::Edit(const QString &caption, TDataSet *dataSet,
                         TDatabaseInterfaceHolder *interfaces, TLinkedDataset *linkedDataset)
{
    SyncWithDataset(dataSet);
    const auto &edit = BrowserItemsDialogs().EditItems;
    if (!edit || !edit(*this, caption, dataSet, interfaces, linkedDataset))
        return false;
    if (browser)
        browser->ItemsChanged();
    return true;
}

std::shared_ptr<TCBrowserItems> TBrowserItems::GetAutomationObject()
{
    // Relies on CreateTwin making a TCBrowserItems; the two must change together.
    return std::static_pointer_cast<TCBrowserItems>(GetTwin());
}

std::shared_ptr<TComAutoObject> TBrowserItems::CreateTwin()
{
    return std::make_shared<TCBrowserItems>(this);
}
