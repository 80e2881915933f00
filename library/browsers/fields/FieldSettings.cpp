/*
 * Carries the stored settings of the browser items over to the existing fields of a dataset.
 * ApplyFieldSettings pairs items with fields by name while the controls are disabled and hands
 * each pair to ApplyItemSettings. That method sets the common properties first, then those that
 * depend on the item's view and the field's data type. No field is created here.
 */
#include "library/browsers/items/BrowserItems.h"
#include "library/browsers/items/BrowserItemsOwner.h"
#include "platform/data/dataset/DataSet.h"

#include <QSet>

namespace {

bool IsFloatField(const TField &field)
{
    return field.DataType() == ftFloat || field.DataType() == ftCurrency || field.DataType() == ftExtended;
}

// The BLOB type an item's view gives a BLOB field; ftUnknown for none.
TFieldType BlobTypeOfView(TBrowserFieldView view)
{
    switch (view) {
    case fvMemo: return ftMemo;
    case fvRichText: return ftFmtMemo;
    case fvImage: return ftGraphic;
    case fvBinary: return ftBlob;
    default: return ftUnknown;
    }
}

} // namespace

void TBrowserItems::ApplyFieldSettings(TDataSet *dataSet) const
{
    if (!dataSet)
        return;
    dataSet->DisableControls();
    QSet<QString> done;
    for (const auto &item : items) {
        TField *field = item->FieldName.isEmpty() ? nullptr : dataSet->FindField(item->FieldName);
        if (!field)
            continue;
        // Several items may name the same field, and the first in list order wins. Case folding
        // makes Name and NAME one key.
        const QString key = item->FieldName.toCaseFolded();
        if (done.contains(key))
            continue;
        // Marked before the settings are applied, so after a failure a later duplicate does not
        // get a turn.
        done.insert(key);
        try {
            ApplyItemSettings(*dataSet, *field, *item);
        } catch (const std::exception &) {
            // A setting the field refuses ends this item's settings only.
        }
    }
    dataSet->EnableControls();
}

void TBrowserItems::ApplyItemSettings(TDataSet &dataSet, TField &field, const TBrowserItem &item) const
{
    field.SetDisplayLabel(item.DisplayName);
    field.SetDefaultExpression(item.DefaultValue);
    const TFieldDef *definition = dataSet.FieldDefs().Find(field.FieldName());
    // Either side can make the field required; an item cannot relax what the definition demands.
    field.SetRequired((definition && definition->Required()) || item.Required);
    // A failure here is swallowed separately, so the visibility, alignment and formats below are
    // still applied.
    try {
        field.SetReadOnly(field.Calculated() || (definition && definition->ReadOnly()) || item.ReadOnly ||
                          (browser && browser->BrowserReadOnly()));
    } catch (const std::exception &) {
    }
    field.SetVisible(item.Visible);
    field.SetAlignment(TAlignment(std::min<int>(item.Alignment, taCenter)));
    const bool numeric = IsNumericFieldType(field.DataType());
    if (numeric && (item.FieldView == fvString || item.FieldView == fvInteger || item.FieldView == fvFloat)) {
        field.SetDisplayFormat(item.DisplayFormat);
        field.SetEditFormat(item.EditFormat);
    }
    // Limits need a matching view and type: an fvInteger view on a float field gets the formats
    // above but no limits.
    if (item.FieldView == fvInteger && IsIntegerFieldType(field.DataType())) {
        field.SetMinValue(item.MinIntValue);
        field.SetMaxValue(item.MaxIntValue);
    }
    if (item.FieldView == fvFloat && IsFloatField(field)) {
        field.SetMinValue(item.MinFloatValue);
        field.SetMaxValue(item.MaxFloatValue);
        field.SetPrecision(item.Precision);
    }
    // For a string view EditFormat is the edit mask; on a numeric field it has also been set as
    // the edit format above.
    if (item.FieldView == fvString)
        field.SetEditMask(item.EditFormat);
    const TFieldType blobType = BlobTypeOfView(item.FieldView);
    if (field.IsBlob() && blobType != ftUnknown)
        field.SetBlobType(blobType);
}
