/*
 * Serves columns of values held in memory as a calculator dataset with one current row. The
 * constructor makes one field object per column, and each field reads its column afresh at the
 * dataset's current row, so moving the row or renaming a column changes what existing fields
 * return. Renaming and activation changes take a new field set stamp while stamping is on, which
 * tells a calculator that names it has looked up may be out of date.
 */
#include "library/browsers/tests/names/MemoryDataset.h"

#include "platform/base/Exception.h"

namespace {

class MemoryField : public CalculatorField
{
public:
    MemoryField(const MemoryDataset &dataset, int column) : dataset(dataset), column(column) {}

    QString FieldName() const override { return Column().name; }
    QString DisplayName() const override { return Column().name; }
    CalculatorFieldClass FieldClass() const override { return Column().fieldClass; }
    bool IsDataField() const override { return Column().dataField; }
    bool IsNull() const override { return Value().isNull(); }
    qint32 AsInteger() const override { return Value().toInt(); }
    // Boolean and Other columns are refused even if their value would convert. A null yields 0,
    // since the failed conversion is excused for it, while a text such as "abc" throws.
    double AsFloat() const override
    {
        if (FieldClass() == CalculatorFieldClass::Boolean || FieldClass() == CalculatorFieldClass::Other)
            throw Exception(QStringLiteral("Поле \"%1\" нельзя прочитать как вещественное").arg(FieldName()));
        bool ok = false;
        const double value = Value().toDouble(&ok);
        if (!ok && !IsNull())
            throw Exception(QStringLiteral("\"%1\" не является вещественным числом").arg(Value().toString()));
        return value;
    }
    QString AsString() const override { return Value().toString(); }
    bool AsBoolean() const override { return Value().toBool(); }
    TDateTime AsDateTime() const override { return Value().toDouble(); }
    QString DisplayText() const override { return QStringLiteral("(%1)").arg(Value().toString()); }

private:
    const MemoryDataset::Column &Column() const { return dataset.ColumnAt(column); }
    // Valid only while Eof is false: after stepping past the last record the row equals
    // RecordCount and indexes no value.
    QVariant Value() const { return Column().values[std::size_t(dataset.Row())]; }

    const MemoryDataset &dataset;
    int column;
};

} // namespace

MemoryDataset::MemoryDataset(std::vector<Column> columns) : columns(std::move(columns))
{
    // The parameter of the same name has been moved from, so the member must be named through
    // this.
    for (int i = 0; i < int(this->columns.size()); ++i)
        fields.push_back(std::make_unique<MemoryField>(*this, i));
    FieldSetChanged();
}

MemoryDataset::~MemoryDataset() = default;

CalculatorField *MemoryDataset::Field(int index) const
{
    return fields[std::size_t(index)].get();
}

CalculatorField *MemoryDataset::FindField(const QString &name) const
{
    for (const auto &field : fields)
        if (field->FieldName().compare(name, Qt::CaseInsensitive) == 0)
            return field.get();
    return nullptr;
}

void MemoryDataset::RenameColumn(int index, const QString &name)
{
    columns[std::size_t(index)].name = name;
    FieldSetChanged();
}

void MemoryDataset::SetActive(bool value)
{
    active = value;
    FieldSetChanged();
}

void MemoryDataset::SetStamped(bool value)
{
    stamped = value;
    if (stamped)
        RenewFieldSetStamp();
    else
        ClearFieldSetStamp();
}

void MemoryDataset::FieldSetChanged()
{
    if (stamped)
        RenewFieldSetStamp();
}

int MemoryDataset::RecordCount() const
{
    // The first column sets the record count, so the other columns must hold at least as many
    // values.
    return columns.empty() ? 0 : int(columns.front().values.size());
}

void MemoryDataset::Next()
{
    // The row stops one past the last record, the position at which Eof becomes true.
    if (row < RecordCount())
        ++row;
}
