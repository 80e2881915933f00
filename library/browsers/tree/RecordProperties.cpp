/*
 * Builds property tree rows from the current record of a dataset and writes an edited row back
 * into its field. Filling walks the item list, looks each field up by name and picks the row class
 * by the item's FieldView; posting makes the same choice in reverse and casts the row to the class
 * it expects. The two directions are tied by the row's ids, where the first marks a record row and
 * the third is the item's index. Both calls therefore need the same item list in the same order.
 */
#include "library/browsers/tree/RecordProperties.h"

#include "library/browsers/items/BrowserItems.h"
#include "library/trees/kinds/BooleanKind.h"
#include "library/trees/kinds/ChoiceKind.h"
#include "library/trees/kinds/DateTimeKind.h"
#include "library/trees/kinds/MultirowKinds.h"
#include "library/trees/kinds/NumberKinds.h"
#include "library/trees/kinds/TextKinds.h"
#include "library/trees/properties/Properties.h"
#include "library/trees/properties/PropertyIds.h"
#include "platform/data/dataset/DataSet.h"
#include "platform/ui/graphics/GraphicBlob.h"

#include <QtEndian>

namespace {

constexpr int memoRows = 5;
// The range of a real row without RangeCheck: the kind's own.
constexpr double noFloatLimit = 1.7e308;

// A style other than the three listed falls back to the display name alone. For the display name
// Price and the field PRICE, lsLogicalPhysical gives "Price (PRICE)" and lsPhysicalLogical gives
// "PRICE (Price)".
QString RowCaption(const TBrowserItem &item, const TField &field, TDisplayLabelStyle style)
{
    switch (style) {
    case lsPhysical: return field.FieldName();
    // Both texts go into one arg() call, so a "%2" inside a display name stays as text; chained
    // calls would substitute into it.
    case lsLogicalPhysical: return QStringLiteral("%1 (%2)").arg(item.DisplayName, field.FieldName());
    case lsPhysicalLogical: return QStringLiteral("%1 (%2)").arg(field.FieldName(), item.DisplayName);
    default: return item.DisplayName;
    }
}

Qt::Alignment RowAlignment(const TBrowserItem &item)
{
    switch (item.Alignment) {
    case 1: return Qt::AlignRight;
    case 2: return Qt::AlignHCenter;
    default: return Qt::AlignLeft;
    }
}

// Reads a field's value, or nothing when the field is null or can not give it.
template <typename Read> auto ReadValue(const TField &field, Read read) -> std::optional<decltype(read())>
{
    // IsNull is inside the try as well, so a field that throws there also counts as having no
    // value. Exceptions not derived from std::exception still reach the caller.
    try {
        if (field.IsNull())
            return std::nullopt;
        return read();
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

// A null field and an unreadable one both become an empty string, so callers can't tell them from
// empty text.
QString FieldText(const TField &field)
{
    return ReadValue(field, [&] { return field.AsString(); }).value_or(QString());
}

TProperty *AddTextRow(TProperties &list, const QString &caption, const TBrowserItem &item, const TField &field,
                      const TProperties::TIds &ids)
{
    QStringList values;
    // The item's combo values choose the editor: an empty list gives a plain text row, otherwise a
    // text row with a list to pick from.
    item.GetComboValues(values);
    TPropertyText *row = values.isEmpty() ? list.AddText(caption, FieldText(field), ids)
                                          : list.AddTextComboList(caption, FieldText(field), values, ids);
    // The row's value is the field's AsString; the field's own DisplayText is kept beside it for
    // show and is not what WriteRow stores.
    row->DisplayText = ReadValue(field, [&] { return field.DisplayText(); }).value_or(QString());
    row->EditMask = item.EditMask;
    row->Alignment = RowAlignment(item);
    return row;
}

TProperty *AddIntegerRow(TProperties &list, const QString &caption, const TBrowserItem &item, const TField &field,
                         const TProperties::TIds &ids)
{
    // Null has to stay distinct from zero: a null field adds a row with 0 and None set, a field
    // holding 0 adds the same 0 with None clear. WriteNumber turns None back into no value.
    const std::optional<int> value = ReadValue(field, [&] { return field.AsInteger(); });
    TPropertyInteger *row = list.AddInteger(caption, value.value_or(0), ids);
    // The item's limits count only with RangeCheck on; otherwise they are ignored, whatever they
    // hold.
    row->MinValue = item.RangeCheck ? item.MinIntValue : TPropertyInteger::DefaultMinValue;
    row->MaxValue = item.RangeCheck ? item.MaxIntValue : TPropertyInteger::DefaultMaxValue;
    row->SetAllowNone(true);
    row->SetNone(!value);
    return row;
}

TProperty *AddFloatRow(TProperties &list, const QString &caption, const TBrowserItem &item, const TField &field,
                       const TProperties::TIds &ids)
{
    const std::optional<double> value = ReadValue(field, [&] { return field.AsFloat(); });
    TPropertyDouble *row = list.AddDouble(caption, value.value_or(0), ids);
    row->MinValue = item.RangeCheck ? item.MinFloatValue : -noFloatLimit;
    row->MaxValue = item.RangeCheck ? item.MaxFloatValue : noFloatLimit;
    row->SetAllowNone(true);
    row->SetNone(!value);
    return row;
}

TProperty *AddDateTimeRow(TProperties &list, const QString &caption, const TBrowserItem &item, const TField &field,
                          const TProperties::TIds &ids)
{
    std::optional<TDateTime> value = ReadValue(field, [&] { return field.AsDateTime(); });
    // A field that can't give a date is tried as a number and converted. A null field fails both
    // reads and ends up as None below.
    if (!value)
        value = ReadValue(field, [&] { return TDateTime(field.AsFloat()); });
    TPropertyDateTime *row = list.AddDateTime(caption, value.value_or(0), ids);
    // The item keeps its styles as numbers, so a value past the last known one is replaced by a
    // default before the cast can produce an enum value that doesn't exist.
    row->SetKind(item.DateTimeStyle <= dtDate ? TDateTimeStyle(item.DateTimeStyle) : dtDateTime);
    row->TimeView = item.TimeView <= dtHourMinSecMil ? TTimeViewStyle(item.TimeView) : dtHourMinSec;
    row->AllowNone = true;
    row->SetNone(!value);
    return row;
}

TProperty *AddChoiceRow(TProperties &list, const QString &caption, const TBrowserItem &item, const TField &field,
                        const TProperties::TIds &ids)
{
    QStringList texts;
    QStringList values;
    item.GetRadioLists(texts, values);
    // Without values there is nothing to map an index to, so the row is plain text, and WriteRow
    // later stores its text directly.
    if (values.isEmpty())
        return list.AddText(caption, FieldText(field), ids);
    // The row holds a position, not the stored value. With values N, Y and texts No, Yes, a field
    // holding Y gives index 1, the place of Yes. A field text missing from the values gives -1.
    return list.AddIntComboList(caption, int(values.indexOf(FieldText(field))), texts, ids);
}

TProperty *AddCheckRow(TProperties &list, const QString &caption, const TField &field, const TProperties::TIds &ids)
{
    const std::optional<bool> value = ReadValue(field, [&] { return field.AsBoolean(); });
    TPropertyBoolean *row = list.AddBoolean(caption, value.value_or(false), ids);
    // An unreadable or null field is shown as Mixed, so that it doesn't look like a stored false.
    if (!value)
        row->SetState(TPropertyBoolean::Mixed);
    return row;
}

// Returns nullptr for a view kind that has no row, which the caller must check before using the
// result.
TProperty *AddFieldRow(TProperties &list, const QString &caption, const TBrowserItem &item, const TField &field,
                       const TProperties::TIds &ids)
{
    switch (item.FieldView) {
    case fvString:
    case fvComboList: return AddTextRow(list, caption, item, field, ids);
    case fvInteger: return AddIntegerRow(list, caption, item, field, ids);
    case fvFloat: return AddFloatRow(list, caption, item, field, ids);
    case fvDateTime: return AddDateTimeRow(list, caption, item, field, ids);
    case fvRadioList:
    case fvDropDownList: return AddChoiceRow(list, caption, item, field, ids);
    case fvCheck: return AddCheckRow(list, caption, field, ids);
    case fvMemo:
    case fvRichText: return list.AddMemoField(caption, field, memoRows, ids);
    case fvImage: return list.AddPictureField(caption, field, memoRows, ids);
    case fvBinary: return list.AddBinaryField(caption, field, memoRows, ids);
    default: return nullptr;
    }
}

// The stored form of a picture: the 8-byte header and the bitmap; NULL for no picture.
QVariant PictureBlob(const QImage &picture)
{
    // An invalid QVariant stands for NULL, so clearing the picture doesn't leave a header with no
    // bitmap behind it.
    if (picture.isNull())
        return QVariant();
    const QByteArray bitmap = WriteGraphicBlob(picture);
    // The buffer may start uninitialized because the three writes below cover all 8 bytes: offsets
    // 0-1, 2-3 and 4-7. Little-endian order is forced, so the stored bytes don't depend on the
    // machine. A bitmap of 1000 bytes gets the header 01 00 00 01 E8 03 00 00, and the value is
    // 1008 bytes long.
    QByteArray header(8, Qt::Uninitialized);
    qToLittleEndian<quint16>(1, header.data());
    qToLittleEndian<quint16>(0x0100, header.data() + 2);
    qToLittleEndian<quint32>(quint32(bitmap.size()), header.data() + 4);
    return header + bitmap;
}

void WriteNumber(TField &field, const TPropertyNumber &row, const QVariant &value)
{
    field.SetValue(row.None() ? QVariant() : value);
}

// Mirrors AddFieldRow. In most branches a row of an unexpected class leaves the field untouched,
// and kinds without a case, such as fvBinary, write nothing.
void WriteRow(TField &field, const TBrowserItem &item, TProperty &row)
{
    switch (item.FieldView) {
    case fvString:
    case fvComboList:
        if (auto *text = dynamic_cast<TPropertyText *>(&row))
            field.SetAsString(text->Value());
        break;
    case fvInteger:
        if (auto *number = dynamic_cast<TPropertyInteger *>(&row))
            WriteNumber(field, *number, number->Value());
        break;
    case fvFloat:
        if (auto *number = dynamic_cast<TPropertyDouble *>(&row))
            WriteNumber(field, *number, number->Value());
        break;
    case fvDateTime:
        if (auto *moment = dynamic_cast<TPropertyDateTime *>(&row)) {
            if (moment->None())
                field.Clear();
            else
                field.SetAsDateTime(moment->Value());
        }
        break;
    case fvRadioList:
    case fvDropDownList: {
        QStringList texts;
        QStringList values;
        item.GetRadioLists(texts, values);
        auto *choice = dynamic_cast<TPropertyIntCombo *>(&row);
        // Turns the index back into the stored value, so index 1 of N, Y writes Y. A row that is
        // plain text, or whose index is outside the list, writes its own text instead.
        if (choice && choice->ItemIndex() >= 0 && choice->ItemIndex() < values.size())
            field.SetAsString(values.at(choice->ItemIndex()));
        else
            field.SetAsString(row.GetText());
        break;
    }
    case fvCheck:
        if (auto *check = dynamic_cast<TPropertyBoolean *>(&row))
            field.SetAsBoolean(check->GetChecked());
        break;
    case fvMemo:
    case fvRichText:
        if (auto *memo = dynamic_cast<TPropertyMemo *>(&row))
            field.SetAsString(memo->Value());
        break;
    case fvImage:
        if (auto *picture = dynamic_cast<TPropertyPicture *>(&row); picture && field.IsBlob())
            field.SetValue(PictureBlob(picture->Picture()));
        break;
    default: break;
    }
}

} // namespace

std::int32_t DBFieldPropertyId()
{
    // The static local takes one id on the first call and keeps it, so rows filled earlier still
    // match when they are posted.
    static const std::int32_t id = NewPropertyId();
    return id;
}

void FillRecordProperties(TDataSet *dataSet, TProperties *properties, const TBrowserItems *items,
                          bool readOnly, bool showHidden, TDisplayLabelStyle labelStyle)
{
    if (!dataSet || !properties || !items)
        return;
    TTreeProperties *treeRoot = properties->TreeRoot();
    if (treeRoot)
        treeRoot->BeginUpdate();
    // Ends the update in a destructor, so the tree is released even if reading the dataset or
    // adding a row throws. Without a tree root there was no BeginUpdate, and nothing is ended.
    struct UpdateEnd
    {
        TTreeProperties *root;
        ~UpdateEnd()
        {
            if (root)
                root->EndUpdate(true);
        }
    } end{treeRoot};
    const bool editable = !readOnly && dataSet->CanModify();
    // Rows go here: the top level at first, then the children of the last separator shown.
    // Headings are added to the top level, so groups don't nest.
    TProperties *target = properties;
    for (int i = 0; i < items->GetCount(); ++i) {
        const TBrowserItem &item = items->GetItem(i);
        // The index is the place in the item list, not among the rows. If item 1 is hidden, item 2
        // still gets 2, which is what PostRecordProperty looks up.
        const TProperties::TIds ids{DBFieldPropertyId(), 0, i, item.FieldView};
        if (item.FieldView == fvSeparator) {
            // A hidden separator leaves the target alone, so the items after it join the previous
            // group.
            if (item.Visible || showHidden)
                target = properties->AddGroupLabel(item.DisplayName, ids, -1)->GetChildren();
            continue;
        }
        TField *field = dataSet->FindField(item.FieldName);
        if (!field || !(item.Visible || showHidden))
            continue;
        TProperty *row = AddFieldRow(*target, RowCaption(item, *field, labelStyle), item, *field, ids);
        if (row)
            row->SetReadOnly(!(editable && !field->ReadOnly()));
    }
}

bool PostRecordProperty(TDataSet *dataSet, TProperty *property, const TBrowserItems &items, bool post)
{
    if (!dataSet || !property || property->Ids[0] != DBFieldPropertyId())
        return false;
    const TDataSetState state = dataSet->State();
    if (state != dsBrowse && state != dsEdit && state != dsInsert)
        return false;
    const int index = property->Ids[2];
    // The list may have changed since the row was made, so the index is checked before use.
    if (index < 0 || index >= items.GetCount())
        return false;
    const TBrowserItem &item = items.GetItem(index);
    TField *field = item.FieldName.isEmpty() ? nullptr : dataSet->FindField(item.FieldName);
    if (!field)
        return false;
    // Edit must come before the write. In dsEdit and dsInsert the dataset already accepts changes,
    // and earlier unposted ones are kept.
    if (state == dsBrowse)
        dataSet->Edit();
    WriteRow(*field, item, *property);
    // Without post the record stays in edit, so several rows can be written and posted together.
    if (post)
        dataSet->Post();
    return true;
}
