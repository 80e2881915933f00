/*
 * Carries a parameter list between the live TParams object, the rows of a property page, the
 * sections of a property stream and an older binary record. Both loaders read one stored parameter
 * at a time and pass it to MergeStored, which matches by name, so loading updates or extends the
 * list and does not replace it. FillProperties marks each row with a row id and the parameter's
 * index, and PropertyChanged uses that pair to find the parameter again. The flavour set by the
 * factory methods decides the section names and whether a direction is stored.
 */
#include "library/data/params/LinkedParams.h"

#include "library/core/streams/PropertyHelpers.h"
#include "library/core/streams/StreamHelpers.h"
#include "library/data/documents/OldFormatReading.h"
#include "library/data/params/FieldTypeCaptions.h"
#include "library/data/params/LinkedParamsRows.h"
#include "library/data/params/ParamValues.h"
#include "library/trees/kinds/BooleanKind.h"
#include "library/trees/kinds/ChoiceKind.h"
#include "library/trees/kinds/DateTimeKind.h"
#include "library/trees/kinds/NumberKinds.h"
#include "library/trees/kinds/TextKinds.h"
#include "library/trees/properties/Properties.h"
#include "library/trees/properties/PropertyRanges.h"

namespace {

// The highest type number accepted. It equals the last position in the 49 captions of the type
// row, so any choice made there passes the check.
constexpr int storedTypeLimit = 48;
constexpr std::int32_t oldRecordVersion = 1;

// Numbers outside 0 to 48, for example -1 or 49, become ftUnknown and do not reach the conversion.
TFieldType StoredDataType(int number)
{
    return number >= 0 && number <= storedTypeLimit ? FieldTypeFromOrdinal(number) : ftUnknown;
}

TParamType StoredParamType(int number)
{
    // The range is tested before the cast, so a damaged number cannot become a direction outside
    // the enumeration. A direction added after ptResult would load as ptUnknown until this bound
    // is moved.
    return number >= ptUnknown && number <= ptResult ? TParamType(number) : ptUnknown;
}

QString DirectionText(TParamType type)
{
    switch (type) {
    case ptInput: return QStringLiteral("входной");
    case ptOutput: return QStringLiteral("выходной");
    case ptInputOutput: return QStringLiteral("входной/выходной");
    case ptResult: return QStringLiteral("результат");
    default: return QString();
    }
}

// The order matters: PropertyChanged reads the row id from Ids[0] and the parameter's index from
// Ids[1].
std::vector<std::int32_t> RowKey(TParamRowIndex row, int index)
{
    return {DataPropertyId(row), index};
}

bool IsParamRow(const TProperty &property, TParamRowIndex row)
{
    // A row whose first id is zero never matches, whatever DataPropertyId gives.
    return property.Ids[0] != 0 && property.Ids[0] == DataPropertyId(row);
}

} // namespace

TLinkedParams::TLinkedParams(TParamsFlavour flavour, bool isQuery, std::unique_ptr<TParams> params)
    : flavour(flavour), isQuery(isQuery), params(std::move(params))
{
}

std::unique_ptr<TLinkedParams> TLinkedParams::CreateForParams(bool isQuery, std::unique_ptr<TParams> params)
{
    // The constructor is private, so std::make_unique could not call it. A null list is accepted
    // here and then counts as empty.
    return std::unique_ptr<TLinkedParams>(new TLinkedParams(pfBde, isQuery, std::move(params)));
}

std::unique_ptr<TLinkedParams> TLinkedParams::CreateForParameters(bool isQuery, std::unique_ptr<TParams> parameters)
{
    return std::unique_ptr<TLinkedParams>(new TLinkedParams(pfAdo, isQuery, std::move(parameters)));
}

// Property rows

void TLinkedParams::FillProperties(TProperties &properties)
{
    for (int i = 0; i < Count(); ++i)
        FillParamRows(properties, i);
}

void TLinkedParams::FillParamRows(TProperties &properties, int index)
{
    const TParam &param = (*params)[index];
    const QString direction = isQuery ? QString() : DirectionText(param.ParamType());
    const QString caption = QStringLiteral("Параметр %1 %2").arg(index).arg(direction);
    TProperties &rows = *properties.AddGroupLabel(caption, RowKey(dpiParamGroup, index), -1)->GetChildren();
    rows.AddText(QStringLiteral("Имя"), param.Name(), RowKey(dpiParamName, index))->SetReadOnly(true);
    // The type number doubles as the selected position in the captions, and PropertyChanged turns
    // the chosen position straight back into a type.
    rows.AddIntCombo(QStringLiteral("Тип данных"), param.DataType(), FieldTypeCaptions(), RowKey(dpiParamType, index));
    const QString name = QStringLiteral("Значение");
    const auto key = RowKey(dpiParamValue, index);
    const QVariant &value = param.Value();
    // The kind of row made for each type has to match the cast in SetValueFromRow; otherwise an
    // edit in that row is silently ignored.
    switch (param.DataType()) {
    case ftString:
        rows.AddText(name, value.isNull() ? QString() : value.toString(), key);
        break;
    case ftSmallint:
        rows.AddIntegerEx(name, int(ParamValueToIntegerOrZero(value)), MakePropertyIntegerRange(-32768, 32767, 1), key);
        break;
    case ftInteger:
        rows.AddInteger(name, int(ParamValueToIntegerOrZero(value)), key);
        break;
    case ftBoolean:
        rows.AddBoolean(name, !value.isNull() && value.toBool(), key);
        break;
    case ftFloat:
    case ftCurrency:
        rows.AddDouble(name, ParamValueToDoubleOrZero(value), key);
        break;
    case ftDateTime:
        rows.AddDate(name, ParamValueToDoubleOrZero(value), key);
        break;
    default:
        // Types without an editor show their value as read-only text, and SetValueFromRow has no
        // case for them either.
        rows.AddText(name, value.isNull() ? QString() : value.toString(), key)->SetReadOnly(true);
        break;
    }
}

// Group and name rows also answer false, since only the type and value rows carry something to
// apply.
bool TLinkedParams::PropertyChanged(TProperty &property)
{
    const int index = property.Ids[1];
    const bool typeRow = IsParamRow(property, dpiParamType);
    const bool valueRow = IsParamRow(property, dpiParamValue);
    if (!typeRow && !valueRow)
        return false;
    // The row belongs to a parameter list but its index no longer fits, so it is reported as
    // handled with nothing changed.
    if (index < 0 || index >= Count())
        return true;
    TParam &param = (*params)[index];
    // Only the type changes here; this method leaves the value as it is. No selection, position
    // -1, gives ftUnknown.
    if (typeRow)
        param.SetDataType(StoredDataType(static_cast<TPropertyIntCombo &>(property).ItemIndex()));
    else
        SetValueFromRow(param, property);
    return true;
}

void TLinkedParams::SetValueFromRow(TParam &param, TProperty &property)
{
    // The row's kind is checked too: a type changed since the page was filled leaves a row of
    // another kind, whose value is not taken.
    switch (param.DataType()) {
    case ftString:
        if (auto *text = dynamic_cast<TPropertyText *>(&property))
            param.SetValue(text->Value());
        break;
    case ftSmallint:
    case ftInteger:
        if (auto *number = dynamic_cast<TPropertyInteger *>(&property)) {
            const int value = number->Value();
            // An integer row can outlive a change of type to ftSmallint. If it then delivers
            // 40000, the number is dropped and the old value stays.
            if (param.DataType() == ftSmallint && (value < -32768 || value > 32767))
                break;
            param.SetValue(qint64(value));
        }
        break;
    case ftBoolean:
        if (auto *flag = dynamic_cast<TPropertyBoolean *>(&property))
            param.SetValue(flag->GetChecked());
        break;
    case ftFloat:
    case ftCurrency:
        if (auto *number = dynamic_cast<TPropertyDouble *>(&property))
            param.SetValue(number->Value());
        break;
    case ftDateTime:
        // Either kind of row delivers an OLE date, a count of days from 30 December 1899 with the
        // time as the fraction: 1.5 is noon on 31 December 1899.
        if (auto *date = dynamic_cast<TPropertyDateTime *>(&property))
            param.SetValue(OleDateToDateTime(date->Value()));
        else if (auto *number = dynamic_cast<TPropertyDouble *>(&property))
            param.SetValue(OleDateToDateTime(number->Value()));
        break;
    default:
        break;
    }
}

// Stored forms

QString TLinkedParams::SectionName() const
{
    return flavour == pfBde ? QStringLiteral("Params") : QStringLiteral("Parameters");
}

// Items are numbered from zero, so the first is Param_0 or Parameter_0. Saving and loading both
// build the name here, which keeps them in step.
QString TLinkedParams::ItemSectionName(int index) const
{
    return (flavour == pfBde ? QStringLiteral("Param_") : QStringLiteral("Parameter_")) + QString::number(index);
}

void TLinkedParams::SaveToPropertyStream(TPropertyStream &stream) const
{
    // An empty list leaves no section at all. The test also covers a null list, which the loop
    // below could not dereference.
    if (Count() == 0)
        return;
    stream.BeginSection(SectionName());
    stream.WriteInteger(QStringLiteral("Count"), Count(), 0);
    for (int i = 0; i < Count(); ++i) {
        const TParam &param = (*params)[i];
        stream.BeginSection(ItemSectionName(i));
        stream.WriteString(QStringLiteral("Name"), param.Name(), QString());
        // The default of 0 matches the one used in LoadFromPropertyStream, so a type of 0 reads
        // back as 0 even if the entry is absent.
        stream.WriteInteger(QStringLiteral("DataType"), param.DataType(), 0);
        if (flavour == pfBde)
            stream.WriteInteger(QStringLiteral("ParamType"), param.ParamType(), 0);
        WritePropertyVariant(stream, QStringLiteral("Value"), ParamValueToVariant(param.Value()));
        stream.CloseSection();
    }
    stream.CloseSection();
}

void TLinkedParams::LoadFromPropertyStream(TPropertyStream &stream)
{
    // The null test comes first, so no section is left open when there is no list to fill.
    if (!params || !stream.OpenSection(SectionName()))
        return;
    const int count = stream.ReadInteger(QStringLiteral("Count"), 0);
    for (int i = 0; i < count; ++i) {
        // A missing item is skipped without ending the load: with Count 3 and no item 1, items 0
        // and 2 are still merged. Nothing was opened, so nothing needs closing.
        if (!stream.OpenSection(ItemSectionName(i)))
            continue;
        const QString name = stream.ReadString(QStringLiteral("Name"), QString());
        const int dataType = stream.ReadInteger(QStringLiteral("DataType"), 0);
        const int paramType = flavour == pfBde ? stream.ReadInteger(QStringLiteral("ParamType"), 0) : ptInput;
        Variant value;
        ReadPropertyVariant(stream, QStringLiteral("Value"), value);
        stream.CloseSection();
        MergeStored(name, dataType, paramType, ParamValueFromVariant(value));
    }
    stream.CloseSection();
}

void TLinkedParams::ReadOldFormat(TStream &stream)
{
    std::int32_t version = 0;
    ReadVersion(stream, version, oldRecordVersion, QStringLiteral("TLinkedParams"));
    // Each parameter takes at least its name length, type and value tag.
    const std::int32_t count = ReadOldCount(stream, 10);
    for (std::int32_t i = 0; i < count; ++i) {
        QString name;
        ReadAnsiString(stream, name);
        const std::int32_t dataType = ReadInteger(stream);
        // The record holds a direction only for pfBde. Reading one for pfAdo would consume the
        // start of the value and put the following fields out of step.
        const std::int32_t paramType = flavour == pfBde ? ReadInteger(stream) : std::int32_t(ptInput);
        Variant value;
        ReadVariant(stream, value);
        // The empty list object reads its record to the end all the same, so that the
        // fields after it are read in step.
        if (params)
            MergeStored(name, dataType, paramType, ParamValueFromVariant(value));
    }
}

// Needs a non-null list, which both loaders check beforehand. Parameters already in the list but
// not in the stored data are left untouched.
void TLinkedParams::MergeStored(const QString &name, int dataType, int paramType, const QVariant &value)
{
    TParam *param = params->FindParam(name);
    if (!param) {
        param = &params->AddParam(name);
        // A new pfAdo parameter starts as input, while one already in the list keeps its own
        // direction. For pfBde the stored direction wins in both cases.
        param->SetParamType(flavour == pfBde ? StoredParamType(paramType) : ptInput);
        param->SetSize(0);
    } else if (flavour == pfBde) {
        param->SetParamType(StoredParamType(paramType));
    }
    // Type and value are replaced for found and added parameters alike. A stored type such as 60
    // becomes ftUnknown, and its value row is then read-only.
    param->SetDataType(StoredDataType(dataType));
    param->SetValue(value);
}
