/*
 * Adds lookup and calculated fields to a dataset from the item list, and later computes the
 * calculated ones for the current record. CreateDatasetFields closes the dataset, makes the lookup
 * fields when a holder is given, then the calculated ones, and installs a handler that leads
 * OnCalcFields back to CalculateFields. That handler keeps a bare pointer to the list, so each
 * dataset is remembered in calculatedDataSets for DropCalculationHandlers to detach. New names are
 * made unique against the fields already present, so the lookup fields, made first, get their
 * names first.
 */
#include "library/browsers/fields/FrameworkCalculatorDataset.h"
#include "library/browsers/fields/RecordCalculator.h"
#include "library/browsers/items/BrowserItems.h"
#include "library/data/items/LinkedDataset.h"
#include "library/data/registry/DatabaseInterfaceHolder.h"
#include "platform/data/dataset/DataSet.h"

#include <optional>

namespace {

// The platform's default size of a string field made without one.
constexpr int defaultStringSize = 20;

// Re-enables a dataset's controls however the work ends.
class ControlsDisabled
{
public:
    explicit ControlsDisabled(TDataSet &dataSet) : dataSet(dataSet) { dataSet.DisableControls(); }
    ~ControlsDisabled() { dataSet.EnableControls(); }
    // A copy would call EnableControls a second time for a single DisableControls, so copying is
    // ruled out.
    ControlsDisabled(const ControlsDisabled &) = delete;
    ControlsDisabled &operator=(const ControlsDisabled &) = delete;

private:
    TDataSet &dataSet;
};

// The name with "_" appended while the dataset has a field of that name.
QString FreeFieldName(const TDataSet &dataSet, QString name)
{
    // With fields Total and Total_ present, Total comes back as Total__.
    while (dataSet.FindField(name))
        name += QLatin1Char('_');
    return name;
}

void StoreResult(TField &field, const TExpResult &result)
{
    switch (result.Kind) {
    case erBoolean: field.SetAsBoolean(result.BoolValue); break;
    case erString: field.SetAsString(result.StrValue); break;
    case erInteger: field.SetAsInteger(result.IntValue); break;
    case erReal: field.SetAsFloat(result.RealValue); break;
    case erDateTime: field.SetAsDateTime(result.DateValue); break;
    // An error result, like any kind not listed, writes nothing, so the field keeps the value it
    // had.
    default: break;
    }
}

} // namespace

// A dataset's calculation handler: the list that computes its calculated fields.
struct TBrowserItems::CalculationHandler
{
    // Not owned: the list has to outlive the handler or detach it first through
    // DropCalculationHandlers.
    const TBrowserItems *list;
    void operator()(TDataSet &dataSet) const { list->CalculateFields(dataSet); }
};

void TBrowserItems::CreateDatasetFields(TDataSet *dataSet, TDatabaseInterfaceHolder *holder)
{
    if (!dataSet)
        return;
    // The dataset is left closed on return; opening it again is up to the caller. A null holder
    // skips the lookup fields only.
    dataSet->Close();
    ControlsDisabled disabled(*dataSet);
    if (holder)
        CreateLookupFields(*dataSet, *holder);
    CreateCalcFields(*dataSet);
}

void TBrowserItems::CreateLookupFields(TDataSet &dataSet, TDatabaseInterfaceHolder &holder)
{
    for (const auto &item : items) {
        if (item->FieldView != fvLookup && item->FieldView != fvLookupList)
            continue;
        // The item's own field supplies the key value. The overload called below relies on this
        // check when it dereferences the result of FindField.
        if (!dataSet.FindField(item->FieldName))
            continue;
        try {
            CreateLookupFields(dataSet, holder, *item);
        } catch (const std::exception &) {
            // An unreachable source leaves the item without lookup fields.
        }
    }
}

void TBrowserItems::CreateLookupFields(TDataSet &dataSet, TDatabaseInterfaceHolder &holder,
                                       const TBrowserItem &item)
{
    TLinkedDataset *definition = FindLinkedDataset(holder, item.LookupInterfaceID, item.LookupDatabaseID,
                                                   item.LookupDatasetID);
    if (!definition)
        return;
    std::unique_ptr<TDataSet> lookup(definition->CreateDataset(&dataSet, true));
    if (!lookup)
        return;
    const TField &keyField = *dataSet.FindField(item.FieldName);
    const QString keyName = keyField.FieldName();
    bool made = false;
    // Each name in the semicolon-separated list gives a lookup field of its own: with the key
    // field DEPT and the list "NAME;CITY" they are Lookup_NAME_DEPT and Lookup_CITY_DEPT. A name
    // the lookup dataset lacks, or a type without a default field class, is skipped.
    for (const QString &resultName : item.LookupListField.split(QLatin1Char(';'))) {
        const TField *result = lookup->FindField(resultName);
        if (!result || !HasDefaultFieldClass(result->DataType()))
            continue;
        auto *field = new TField(FreeFieldName(dataSet, QStringLiteral("Lookup_%1_%2").arg(result->FieldName(), keyName)),
                                 result->DataType(), result->Size(), &dataSet);
        made = true;
        field->SetOrigin(keyName);
        field->SetFieldKind(fkLookup);
        field->SetLookupDataSet(lookup.get());
        field->SetLookupKeyFields(item.LookupKeyField);
        field->SetLookupResultField(resultName);
        field->SetKeyFields(item.FieldName);
        field->SetLookupCache(true);
        field->SetVisible(item.Visible);
        field->SetDisplayLabel(QStringLiteral("%1 (%2)").arg(item.DisplayName, result->DisplayName()));
        field->SetRequired(item.Required);
        field->SetReadOnly(item.ReadOnly);
        // The cap keeps a larger stored number from being cast to a value beyond taCenter.
        field->SetAlignment(TAlignment(std::min<int>(item.Alignment, taCenter)));
        // Attached last, once the kind, the keys and the lookup source are set, so the dataset
        // receives a fully described field.
        field->SetDataSet(&dataSet);
    }
    // The new fields point at the lookup dataset, so it must outlive this call and the unique_ptr
    // gives it up. If no field was made, the unique_ptr deletes it on return.
    if (made)
        lookup.release();
}

void TBrowserItems::CreateCalcFields(TDataSet &dataSet)
{
    for (int i = 0; i < calcFields->GetCount(); ++i) {
        const TCalcField &definition = calcFields->GetItem(i);
        const TFieldType type = FieldTypeFromOrdinal(definition.DataType);
        if (!HasDefaultFieldClass(type) || definition.FieldName.isEmpty() || definition.Expression.isEmpty())
            continue;
        // Only a string field gets a size: a FieldSize of 50 gives 50, while 0 or a negative one
        // gives 20. Other types are made with 0.
        int size = 0;
        if (type == ftString)
            size = definition.FieldSize > 0 ? definition.FieldSize : defaultStringSize;
        auto *field = new TField(FreeFieldName(dataSet, definition.FieldName), type, size, &dataSet);
        field->SetFieldKind(fkCalculated);
        // Origin carries the expression: CalculateFields reads it back from there, so changing a
        // calculated field's origin changes what is computed.
        field->SetOrigin(definition.Expression);
        field->SetReadOnly(true);
        field->SetDataSet(&dataSet);
    }
    // Installed even when no definition produced a field, and in place of any handler the dataset
    // had before.
    dataSet.OnCalcFields = CalculationHandler{this};
    calculatedDataSets.emplace_back(&dataSet);
}

void TBrowserItems::DropCalculationHandlers()
{
    // The entries are QPointers, so a dataset destroyed in the meantime reads as null and is
    // passed over.
    for (const QPointer<TDataSet> &dataSet : calculatedDataSets) {
        if (!dataSet)
            continue;
        // Both the handler's type and its list are checked, so a handler set later by other code,
        // or by another list for the same dataset, stays in place.
        const auto *handler = dataSet->OnCalcFields.target<CalculationHandler>();
        if (handler && handler->list == this)
            dataSet->OnCalcFields = nullptr;
    }
    calculatedDataSets.clear();
}

void TBrowserItems::CalculateFields(TDataSet &dataSet) const
{
    // Both are built at the first calculated field and reused for the others, so a dataset without
    // such fields pays nothing. The calculator is declared second and therefore destroyed first,
    // while the adapter it was given still exists.
    std::optional<FrameworkCalculatorDataset> source;
    std::optional<TRecordCalculator> calculator;
    for (TField *field : dataSet.Fields()) {
        if (field->FieldKind() != fkCalculated)
            continue;
        try {
            if (!calculator) {
                source.emplace(dataSet);
                calculator.emplace();
                calculator->SetNoCalcFields(true);
                calculator->SetDataset(&*source);
            }
            calculator->SetExpression(field->Origin());
            calculator->Calculate();
            StoreResult(*field, calculator->LastResult);
        } catch (const std::exception &) {
            // A failing field stays as it is; the others are still computed.
        }
    }
}
