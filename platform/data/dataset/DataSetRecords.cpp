#include "platform/data/dataset/DataSetInternals.h"

#include "platform/data/filter/FilterExpression.h"

#include <QScopedValueRollback>

namespace {

const QVariant nullValue;

} // namespace

// A calculation or filter run while a batch is taken in cannot take in another one: the rows
// would lose their order.
bool TDataSet::FetchBatch()
{
    if (!cursor || fetching)
        return false;
    const QScopedValueRollback<bool> guard(fetching, true);
    std::vector<QVector<QVariant>> rows;
    rows.reserve(batchSize);
    const bool more = cursor->Fetch(rows, batchSize);
    if (!more)
        cursor.reset();
    for (QVector<QVariant> &row : rows) {
        auto record = std::make_unique<TDataRecord>();
        record->Id = nextId++;
        record->Values = std::move(row);
        record->Calculated.resize(calculatedCount);
        if (!filter || PassesFilter(*record))
            view.push_back(record.get());
        records.push_back(std::move(record));
    }
    return !rows.empty() || more;
}

bool TDataSet::EnsureViewIndex(int index)
{
    while (index >= int(view.size()))
        if (!FetchBatch())
            return false;
    return index >= 0;
}

void TDataSet::FetchAll()
{
    while (FetchBatch()) {
    }
}

bool TDataSet::IsEmpty() const
{
    return view.empty();
}

int TDataSet::RecordCount()
{
    CheckActive();
    FetchAll();
    return int(view.size());
}

int TDataSet::RecNo() const
{
    if (state == dsInsert)
        return insertAt + 1;
    return current + 1;
}

void TDataSet::SetRecNo(int number)
{
    CheckBrowseMode();
    if (!EnsureViewIndex(number - 1))
        return;
    ScrollTo(number - 1, deDataSetChange);
}

TDataRecord *TDataSet::ActiveRecord()
{
    if (readingRecord)
        return readingRecord;
    if (IsEditing(state))
        return &editBuffer;
    if (current >= 0 && current < int(view.size()))
        return view[current];
    return nullptr;
}

const QVariant &TDataSet::FieldValue(const TField &field)
{
    TDataRecord *record = ActiveRecord();
    if (!record || field.slot < 0)
        return nullValue;
    if (field.FieldKind() == fkData)
        return field.slot < record->Values.size() ? record->Values[field.slot] : nullValue;
    if (!record->CalculatedDone && state != dsCalcFields)
        CalculateRecord(*record);
    return field.slot < record->Calculated.size() ? record->Calculated[field.slot] : nullValue;
}

void TDataSet::SetFieldValue(TField &field, const QVariant &value)
{
    if (field.FieldKind() != fkData) {
        if (state != dsCalcFields)
            throw EDatabaseError(QStringLiteral("Поле \"%1\" не может быть изменено").arg(field.FieldName()));
        if (TDataRecord *record = ActiveRecord(); record && field.slot < record->Calculated.size())
            record->Calculated[field.slot] = value;
        return;
    }
    CheckEditing();
    if (field.ReadOnly() || field.DataType() == ftUnknown)
        throw EDatabaseError(QStringLiteral("Поле \"%1\" не может быть изменено").arg(field.FieldName()));
    if (field.slot < 0 || field.slot >= editBuffer.Values.size())
        return;
    editBuffer.Values[field.slot] = value;
    changed.setBit(field.slot);
    modified = true;
    editBuffer.CalculatedDone = false;
    DataEvent(deFieldChange, &field);
}

void TDataSet::CalculateRecord(TDataRecord &record)
{
    record.CalculatedDone = true;
    if (calculatedCount == 0)
        return;
    StateScope scope(*this, dsCalcFields, &record);
    record.Calculated.fill(QVariant(), calculatedCount);
    for (TField *field : fields) {
        if (!field->Lookup())
            continue;
        TDataSet *source = field->LookupDataSet();
        if (!source || !source->Active())
            continue;
        const QStringList keys = SplitNames(field->KeyFields());
        QVariantList keyValues;
        for (const QString &key : keys)
            keyValues << FieldByName(key).Value();
        try {
            record.Calculated[field->slot] =
                source->Lookup(field->LookupKeyFields(), keys.size() == 1 ? keyValues[0] : QVariant(keyValues),
                               field->LookupResultField());
        } catch (const EDatabaseError &) {
            // A lookup source without the named fields leaves the value empty.
        }
    }
    Notify(OnCalcFields);
}

void TDataSet::RecalculateRecords()
{
    for (auto &record : records)
        record->CalculatedDone = false;
    editBuffer.CalculatedDone = false;
    if (Active())
        DataEvent(deDataSetChange);
}

QVariant TDataSet::RecordValue(int viewIndex, const TField &field)
{
    if (viewIndex < 0 || viewIndex >= int(view.size()))
        return QVariant();
    // The record being edited shows its pending values.
    TDataRecord *record = state == dsEdit && viewIndex == current ? &editBuffer : view[viewIndex];
    StateScope scope(*this, state, record);
    return FieldValue(field);
}
