/*
 * Presents a platform dataset to the calculator. The constructor wraps each field once, and later
 * reads go to the live field, so values follow the dataset's cursor, which First and Next really
 * move. The dataset and its fields are held by QPointer: once the dataset is gone, navigation does
 * nothing and the set reads as inactive, empty and finished, while FindField passes over a wrapper
 * whose field is gone.
 */
#include "library/browsers/fields/FrameworkCalculatorDataset.h"

#include "platform/data/dataset/DataSet.h"

#include <cmath>

namespace {

// One field of the framework's dataset, read in the dataset's current record.
class FrameworkCalculatorField : public CalculatorField
{
public:
    explicit FrameworkCalculatorField(TField &field) : field(&field) {}

    QString FieldName() const override { return Checked().FieldName(); }
    QString DisplayName() const override { return Checked().DisplayName(); }
    CalculatorFieldClass FieldClass() const override { return CalculatorClassOf(Checked()); }
    bool IsDataField() const override { return Checked().FieldKind() == fkData; }
    bool IsNull() const override { return Checked().IsNull(); }
    qint32 AsInteger() const override { return Checked().AsInteger(); }
    double AsFloat() const override { return Checked().AsFloat(); }
    QString AsString() const override { return Checked().AsString(); }
    bool AsBoolean() const override { return Checked().AsBoolean(); }
    TDateTime AsDateTime() const override { return Checked().AsDateTime(); }
    QString DisplayText() const override { return Checked().DisplayText(); }
    // The read that reports failure instead of throwing: a deleted field, a NULL, a conversion
    // that raises Exception, an infinity and a NaN all give false. In the last two cases value has
    // already been overwritten.
    bool ReadFiniteReal(double &value) const override
    {
        if (!field || field->IsNull())
            return false;
        try {
            value = field->AsFloat();
        } catch (const Exception &) {
            return false;
        }
        return std::isfinite(value);
    }
    bool Alive() const { return !field.isNull(); }

private:
    TField &Checked() const
    {
        // Turns the use of a deleted field into an EDatabaseError that callers can catch, where a
        // plain pointer would dangle.
        if (!field)
            throw EDatabaseError(QStringLiteral("Поле удалено"));
        return *field;
    }

    QPointer<TField> field;
};

} // namespace

CalculatorFieldClass CalculatorClassOf(const TField &field)
{
    switch (field.DataType()) {
    case ftSmallint:
    case ftWord:
    case ftAutoInc:
    case ftInteger:
    case ftShortint:
    case ftByte: return CalculatorFieldClass::Integer;
    case ftString:
    case ftFixedChar:
    case ftWideString:
    case ftFixedWideChar:
    case ftGuid: return CalculatorFieldClass::String;
    case ftLargeint:
    // An unsigned 32-bit value can reach 4294967295, which the qint32 of AsInteger cannot hold, so
    // this type is classed with the large integers; ftWord ends at 65535 and fits.
    case ftLongWord: return CalculatorFieldClass::LargeInt;
    case ftFloat:
    case ftCurrency:
    case ftExtended: return CalculatorFieldClass::Float;
    case ftBCD:
    case ftFMTBcd: return CalculatorFieldClass::Bcd;
    case ftBoolean: return CalculatorFieldClass::Boolean;
    case ftDate:
    case ftTime:
    case ftDateTime:
    case ftTimeStamp: return CalculatorFieldClass::DateTime;
    default: return CalculatorFieldClass::Other;
    }
}

FrameworkCalculatorDataset::FrameworkCalculatorDataset(TDataSet &dataSet) : dataSet(&dataSet)
{
    // The wrappers keep the order of Fields(), so an index means the position at construction,
    // even after a field has been deleted.
    for (TField *field : dataSet.Fields())
        fields.push_back(std::make_unique<FrameworkCalculatorField>(*field));
}

FrameworkCalculatorDataset::~FrameworkCalculatorDataset() = default;

bool FrameworkCalculatorDataset::Active() const
{
    return dataSet && dataSet->Active();
}

CalculatorField *FrameworkCalculatorDataset::Field(int index) const
{
    // at() throws std::out_of_range for a bad index, including a negative one, which the cast
    // turns into a huge number.
    return fields.at(std::size_t(index)).get();
}

CalculatorField *FrameworkCalculatorDataset::FindField(const QString &name) const
{
    for (const auto &field : fields) {
        // The cast holds because the constructor puts nothing but FrameworkCalculatorField into
        // the list. Alive() is tested first, since asking a deleted field for its name would throw
        // and end the search.
        const auto *own = static_cast<const FrameworkCalculatorField *>(field.get());
        if (own->Alive() && field->FieldName().compare(name, Qt::CaseInsensitive) == 0)
            return field.get();
    }
    return nullptr;
}

int FrameworkCalculatorDataset::RecordCount() const
{
    return dataSet ? dataSet->RecordCount() : 0;
}

void FrameworkCalculatorDataset::First()
{
    if (dataSet)
        dataSet->First();
}

void FrameworkCalculatorDataset::Next()
{
    if (dataSet)
        dataSet->Next();
}

bool FrameworkCalculatorDataset::Eof() const
{
    // A vanished dataset counts as being at its end, so a loop that runs until Eof stops.
    return !dataSet || dataSet->Eof();
}
