/*
 * Gives a field one way to its value: Value and SetValue go to the dataset's record when there is
 * a dataset and to the field's own variable otherwise. The typed accessors and the texts are built
 * on these two, with the conversions done by the functions of FieldText. SetDataSet and the
 * destructor keep the dataset's field list in step with the field's pointer.
 */
#include "platform/data/fields/Field.h"

#include "platform/base/FormatSettings.h"
#include "platform/data/dataset/DataSetBase.h"
#include "platform/data/fields/FieldText.h"

TField::TField(const QString &name, TFieldType type, int size, QObject *owner)
    : QObject(owner), name(name), type(type), size(size), blobType(IsBlobFieldType(type) ? type : ftUnknown)
{
}

TField::~TField()
{
    if (dataSet)
        dataSet->RemoveField(this);
}

void TField::SetFieldName(const QString &newName)
{
    name = newName;
}

void TField::SetFieldKind(TFieldKind newKind)
{
    if (dataSet && dataSet->Active())
        throw EDatabaseError(QStringLiteral("Невозможно изменить вид поля \"%1\" открытого набора данных").arg(name));
    kind = newKind;
}

void TField::SetDataSet(TDataSet *newDataSet)
{
    // Setting the same dataset again is accepted even while it is open.
    if (newDataSet == dataSet)
        return;
    // Checked before the field leaves its former dataset, so a refused move changes nothing.
    if (newDataSet && newDataSet->Active())
        throw EDatabaseError(QStringLiteral("Невозможно добавить поле \"%1\" в открытый набор данных").arg(name));
    if (dataSet)
        dataSet->RemoveField(this);
    dataSet = newDataSet;
    if (newDataSet) {
        setParent(newDataSet);
        newDataSet->AddField(this);
    }
}

int TField::Index() const
{
    return dataSet ? dataSet->Fields().indexOf(const_cast<TField *>(this)) : -1;
}

int TField::DisplayWidth() const
{
    // A width set by hand wins. Otherwise a text field of size 40 gives 40, while a number, or a
    // text with size 0, gives 10.
    if (displayWidth > 0)
        return displayWidth;
    return IsTextFieldType(type) && size > 0 ? size : 10;
}

void TField::SetBlobType(TFieldType kindOfBlob)
{
    if (IsBlob())
        blobType = kindOfBlob;
}

TDataSet *TField::LookupDataSet() const
{
    // The QPointer turns null when the dataset is destroyed, and the cast passes that null on.
    return qobject_cast<TDataSet *>(lookupDataSet.data());
}

void TField::SetLookupDataSet(TDataSet *source)
{
    lookupDataSet = source;
}

void TField::RefreshLookupList()
{
    if (dataSet)
        dataSet->RecalculateRecords();
}

bool TField::IsBlob() const
{
    return IsBlobFieldType(type);
}

bool TField::CanModify() const
{
    if (readOnly || Calculated() || Lookup() || type == ftUnknown)
        return false;
    return !dataSet || dataSet->CanModify();
}

const QVariant &TField::Value() const
{
    return dataSet ? dataSet->FieldValue(*this) : ownValue;
}

void TField::SetValue(const QVariant &newValue)
{
    if (dataSet)
        dataSet->SetFieldValue(*this, newValue);
    else
        ownValue = newValue;
}

QString TField::AsString() const
{
    return ValueText(Value(), type);
}

void TField::SetAsString(const QString &text)
{
    SetValue(ValueFromText(*this, text));
}

qint64 TField::AsLargeInt() const
{
    return ValueAsLargeInt(*this, Value());
}

int TField::AsInteger() const
{
    return static_cast<int>(AsLargeInt());
}

double TField::AsFloat() const
{
    return ValueAsFloat(*this, Value());
}

bool TField::AsBoolean() const
{
    const QVariant &value = Value();
    if (value.isNull())
        return false;
    // Other stored values are read as whole numbers, so a text that is not one raises
    // EDatabaseError.
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    return AsLargeInt() != 0;
}

TDateTime TField::AsDateTime() const
{
    return AsFloat();
}

void TField::SetAsDateTime(TDateTime moment)
{
    // A date field stores a plain QDate, which drops the time of day.
    if (type == ftDate)
        SetValue(DateTimeToQt(moment).date());
    else
        SetValue(DateTimeToQt(moment));
}

QString TField::FieldText(bool displayText) const
{
    QString text = AsString();
    if (OnGetText)
        OnGetText(const_cast<TField &>(*this), text, displayText);
    return text;
}

QString TField::DisplayText() const
{
    return FieldText(true);
}

QString TField::Text() const
{
    return FieldText(false);
}

void TField::FocusControl()
{
    if (dataSet)
        dataSet->DataEvent(deFocusControl, this);
}
