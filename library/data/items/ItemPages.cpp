/*
 * Builds the property-page rows of database items and datasets and takes edits back into them.
 * FillProperties gives rows a key made by DataRowKey, and PropertyChanged recognises the edited
 * row by the same dpi constant, so an editable row needs both halves. The dataset versions add
 * their rows after the base item's and pass rows they do not know back to it; a real change marks
 * the document modified.
 */
#include "library/data/databases/LinkedDatabase.h"
#include "library/data/documents/DatabaseInterface.h"
#include "library/data/items/LinkedDataset.h"
#include "library/data/registry/PageRows.h"
#include "library/trees/kinds/BooleanKind.h"
#include "library/trees/kinds/NumberKinds.h"
#include "library/trees/kinds/TextKinds.h"
#include "library/trees/properties/Properties.h"

namespace {

// Stores value in field and tells whether that changed it.
template <typename T>
bool Store(T &field, const T &value)
{
    // An equal value counts as no change, so confirming an unedited row leaves the document
    // unmodified.
    if (field == value)
        return false;
    field = value;
    return true;
}

} // namespace

void TLinkedDatabaseItem::FillProperties(TProperties &properties)
{
    TProperties &rows = *properties.AddGroupLabel(QStringLiteral("Общие"), DataRowKey(dpiGeneralGroup), -1)->GetChildren();
    rows.AddText(QStringLiteral("Название"), name, DataRowKey(dpiName));
}

void TLinkedDatabaseItem::PropertyChanged(TProperty &property)
{
    // The downcast is valid because the dpiName row is created with AddText; SetName itself marks
    // the document modified.
    if (IsDataRow(property, dpiName))
        SetName(static_cast<TPropertyText &>(property).Value());
}

void TLinkedDataset::FillProperties(TProperties &properties)
{
    TLinkedDatabaseItem::FillProperties(properties);
    TProperties &rows =
        *properties.AddGroupLabel(QStringLiteral("Набор данных"), DataRowKey(dpiDatasetGroup), -1)->GetChildren();
    rows.AddInteger(QStringLiteral("Число подключений"), GetDatasetCount(), DataRowKey(dpiDatasetCount))->SetReadOnly(true);
    TPropertyText *status = rows.AddText(QStringLiteral("Статус"), GetStateText(), DataRowKey(dpiDatasetStatus));
    status->SetReadOnly(true);
    // The button keeps a raw this, so it must not be pressed after the definition is gone.
    status->AddButton(QStringLiteral("Проверить"), [this](TProperty *, const QRect &) { TestConnection(); }, true);
    rows.AddBoolean(QStringLiteral("Подчиненный набор"), DetailOnly, DataRowKey(dpiDetailOnly));
    rows.AddBoolean(QStringLiteral("Запоминать размер окна браузера"), RememberSize, DataRowKey(dpiRememberSize));
    rows.AddBoolean(QStringLiteral("Запоминать стиль браузера"), RememberStyle, DataRowKey(dpiRememberStyle));
    // FilterSupport 0 shows no filter rows, any other value the text and its switch, and 2 also
    // the two comparison options below.
    if (ClassType().FilterSupport != 0) {
        rows.AddText(QStringLiteral("Фильтр"), Filter, DataRowKey(dpiFilter));
        rows.AddBoolean(QStringLiteral("Фильтр включен"), Filtered, DataRowKey(dpiFiltered));
    }
    if (ClassType().FilterSupport == 2) {
        rows.AddBoolean(QStringLiteral("Фильтр нечувствителен к регистру"), FilterCaseInsensitive,
                        DataRowKey(dpiFilterCaseInsensitive));
        rows.AddBoolean(QStringLiteral("Запретить частичные фильтры"), FilterNoPartialCompare,
                        DataRowKey(dpiFilterNoPartialCompare));
    }
}

void TLinkedDataset::PropertyChanged(TProperty &property)
{
    // Evaluated only inside a matched branch, since the cast holds for boolean rows alone.
    const auto checked = [&property] { return static_cast<TPropertyBoolean &>(property).GetChecked(); };
    bool changed = false;
    if (IsDataRow(property, dpiDetailOnly))
        changed = Store(DetailOnly, checked());
    else if (IsDataRow(property, dpiRememberSize))
        changed = Store(RememberSize, checked());
    else if (IsDataRow(property, dpiRememberStyle))
        changed = Store(RememberStyle, checked());
    else if (IsDataRow(property, dpiFilter))
        changed = Store(Filter, static_cast<TPropertyText &>(property).Value());
    else if (IsDataRow(property, dpiFiltered))
        changed = Store(Filtered, checked());
    else if (IsDataRow(property, dpiFilterCaseInsensitive))
        changed = Store(FilterCaseInsensitive, checked());
    else if (IsDataRow(property, dpiFilterNoPartialCompare))
        changed = Store(FilterNoPartialCompare, checked());
    else {
        // Returns early because the base version does its own modified marking.
        TLinkedDatabaseItem::PropertyChanged(property);
        return;
    }
    if (changed)
        Database().Interface().SetModified(true);
}
