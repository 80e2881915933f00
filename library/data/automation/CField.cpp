/*
 * Gives automation clients access to a live field: its description, its lookup settings and its
 * value. Calls fetch the field anew, with Ask bringing a fallback for a field that is gone and
 * Tell skipping the write. The general value passes through two helpers, ClientValue on the way
 * out and StoreClientValue on the way in, while the typed accessors such as GetAsInteger go
 * straight to the field's own conversions. Enumerations leave as plain integers, and a lookup
 * dataset leaves as a twin.
 */
#include "library/data/automation/CField.h"

#include "library/data/automation/CDataset.h"
#include "platform/data/dataset/DataSet.h"
#include "platform/data/fields/Field.h"
#include "platform/data/fields/FieldType.h"

namespace {

// Lists the types whose content is handed out as text. A BLOB type not named here keeps its stored
// bytes in ClientValue, so a new text type has to be added here.
bool IsMemo(TFieldType type)
{
    return type == ftMemo || type == ftFmtMemo || type == ftWideMemo || type == ftOraClob;
}

// The value as a client takes it: null for NULL, a memo as its text, a date or time as a
// date-time, anything else as stored (bytes of a BLOB as bytes).
QVariant ClientValue(const TField &field)
{
    // Tested first, so that a NULL memo or date comes out as an empty variant and not as the text
    // or date-time a conversion would make of it.
    if (field.IsNull())
        return QVariant();
    if (IsMemo(field.DataType()))
        return field.AsString();
    if (IsDateTimeFieldType(field.DataType()))
        return DateTimeToQt(field.AsDateTime());
    return field.Value();
}

// Stores a client's value: a text given to a field of numbers, dates or Booleans is read as
// the field reads its texts, so that a text of another kind is the field's conversion error.
void StoreClientValue(TField &field, const QVariant &value)
{
    const TFieldType type = field.DataType();
    const bool readsText = IsNumericFieldType(type) || IsDateTimeFieldType(type) || type == ftBoolean;
    // The text "12" for a numeric field goes through SetAsString, while the number 12 goes through
    // SetValue. A text for a string field also takes SetValue, since such a field needs no
    // conversion.
    if (readsText && value.typeId() == QMetaType::QString)
        field.SetAsString(value.toString());
    else
        field.SetValue(value);
}

} // namespace

TField *TCField::Field() const
{
    // The cast is unchecked, so the twin must be created around a TField only.
    return static_cast<TField *>(GetComponent());
}

QString TCField::GetFieldName()
{
    return Ask(QString(), [](TField &f) { return f.FieldName(); });
}

QString TCField::GetDisplayName()
{
    return Ask(QString(), [](TField &f) { return f.DisplayName(); });
}

// The client gets the numeric value of TFieldType, so renumbering that enumeration changes what
// clients see. GetAlignment works the same way.
int TCField::GetDataType()
{
    return Ask(0, [](TField &f) { return int(f.DataType()); });
}

int TCField::GetAlignment()
{
    return Ask(0, [](TField &f) { return int(f.Alignment()); });
}

QString TCField::GetDefaultExpression()
{
    return Ask(QString(), [](TField &f) { return f.DefaultExpression(); });
}

int TCField::GetDisplayWidth()
{
    return Ask(0, [](TField &f) { return f.DisplayWidth(); });
}

// Null has two causes the client can't tell apart: the field names no lookup dataset, or the field
// itself is gone.
std::shared_ptr<TCDataset> TCField::GetLookupDataSet()
{
    return Ask(std::shared_ptr<TCDataset>(), [](TField &f) -> std::shared_ptr<TCDataset> {
        TDataSet *lookup = f.LookupDataSet();
        return lookup ? GetComponentWrapper<TCDataset>(lookup, false) : nullptr;
    });
}

QString TCField::GetLookupKeyFields()
{
    return Ask(QString(), [](TField &f) { return f.LookupKeyFields(); });
}

QString TCField::GetLookupResultField()
{
    return Ask(QString(), [](TField &f) { return f.LookupResultField(); });
}

QString TCField::GetKeyFields()
{
    return Ask(QString(), [](TField &f) { return f.KeyFields(); });
}

bool TCField::GetLookupCache()
{
    return Ask(false, [](TField &f) { return f.LookupCache(); });
}

QString TCField::GetOrigin()
{
    return Ask(QString(), [](TField &f) { return f.Origin(); });
}

// A freed field counts as read-only, which agrees with the false of GetCanModify.
bool TCField::GetReadOnly()
{
    return Ask(true, [](TField &f) { return f.ReadOnly(); });
}

bool TCField::GetRequired()
{
    return Ask(true, [](TField &f) { return f.Required(); });
}

bool TCField::GetVisible()
{
    return Ask(true, [](TField &f) { return f.Visible(); });
}

// Differs from the typed getters in that NULL stays visible as an empty variant.
QVariant TCField::GetValue()
{
    return Ask(QVariant(), [](TField &f) { return ClientValue(f); });
}

void TCField::SetValue(const QVariant &value)
{
    Tell([&](TField &f) { StoreClientValue(f, value); });
}

QString TCField::GetAsString()
{
    return Ask(QString(), [](TField &f) { return f.AsString(); });
}

void TCField::SetAsString(const QString &value)
{
    Tell([&](TField &f) { f.SetAsString(value); });
}

int TCField::GetAsInteger()
{
    return Ask(0, [](TField &f) { return f.AsInteger(); });
}

void TCField::SetAsInteger(int value)
{
    Tell([&](TField &f) { f.SetAsInteger(value); });
}

double TCField::GetAsFloat()
{
    return Ask(0.0, [](TField &f) { return f.AsFloat(); });
}

void TCField::SetAsFloat(double value)
{
    Tell([&](TField &f) { f.SetAsFloat(value); });
}

bool TCField::GetAsBoolean()
{
    return Ask(false, [](TField &f) { return f.AsBoolean(); });
}

void TCField::SetAsBoolean(bool value)
{
    Tell([&](TField &f) { f.SetAsBoolean(value); });
}

// Hands the date over as a bare number, whereas GetValue gives a date-time for the same field.
// SetAsDateTime takes the same number back.
double TCField::GetAsDateTime()
{
    return Ask(0.0, [](TField &f) { return double(f.AsDateTime()); });
}

void TCField::SetAsDateTime(double value)
{
    Tell([&](TField &f) { f.SetAsDateTime(TDateTime(value)); });
}

// A freed field reads as null, in line with the empty variant GetValue gives for it.
bool TCField::GetIsNull()
{
    return Ask(true, [](TField &f) { return f.IsNull(); });
}

bool TCField::GetLookup()
{
    return Ask(false, [](TField &f) { return f.Lookup(); });
}

QString TCField::GetDisplayText()
{
    return Ask(QString(), [](TField &f) { return f.DisplayText(); });
}

bool TCField::GetCalculated()
{
    return Ask(false, [](TField &f) { return f.Calculated(); });
}

bool TCField::GetCanModify()
{
    return Ask(false, [](TField &f) { return f.CanModify(); });
}

int TCField::GetSize()
{
    return Ask(0, [](TField &f) { return f.Size(); });
}

bool TCField::GetIsBlob()
{
    return Ask(false, [](TField &f) { return f.IsBlob(); });
}

void TCField::Clear()
{
    Tell([](TField &f) { f.Clear(); });
}

void TCField::RefreshLookupList()
{
    Tell([](TField &f) { f.RefreshLookupList(); });
}

void TCField::FocusControl()
{
    Tell([](TField &f) { f.FocusControl(); });
}
