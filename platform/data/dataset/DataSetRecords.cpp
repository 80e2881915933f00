/*
 * Takes rows from the cursor in batches and serves field values from them. Each new row joins the
 * records, and those that pass the filter also join the view, which positions and counts refer to.
 * Reads that need a row further on trigger the next batch. Edits go into a separate buffer, and
 * calculated values are worked out when first read and kept until their record is marked stale.
 */
#include "platform/data/dataset/DataSetInternals.h"

#include "platform/data/filter/FilterExpression.h"

#include <QScopedValueRollback>

namespace {

// Returned by reference from OtherFieldValue, so it has to outlive the call.
const QVariant nullValue;

} // namespace

// New records read straight from the cursor, at the end of the records.
class TDataSet::RecordSink : public TRowSink
{
public:
    explicit RecordSink(TDataSet &dataSet) : dataSet(dataSet) {}

    TRecordValues &AddRow(int width) override
    {
        TDataRecord &record = dataSet.storage.Add();
        record.Id = dataSet.nextId++;
        record.Values.reserve(width);
        if (dataSet.calculatedCount > 0)
            record.Calculated.resize(dataSet.calculatedCount);
        // The record is listed before the cursor has filled it, which is why FetchBatch cuts the
        // list back when a fetch fails.
        dataSet.records.push_back(&record);
        return record.Values;
    }

private:
    TDataSet &dataSet;
};

// A calculation or filter run while a batch is taken in cannot take in another one: the rows
// would lose their order.
bool TDataSet::FetchBatch()
{
    if (!cursor || fetching)
        return false;
    // Puts the flag back on every way out, exceptions included.
    const QScopedValueRollback<bool> guard(fetching, true);
    const std::size_t first = records.size();
    RecordSink sink(*this);
    bool more = false;
    try {
        more = cursor->FetchInto(sink, batchSize);
    } catch (...) {
        // A batch that fails is not taken in, not even in part.
        records.resize(first);
        throw;
    }
    // Without a cursor, later calls return false at once.
    if (!more)
        cursor.reset();
    for (std::size_t i = first; i < records.size(); ++i)
        if (!filter || PassesFilter(*records[i]))
            view.push_back(records[i]);
    // A batch whose rows all fail the filter still returns true, so that callers go on to the next
    // one and do not take an unchanged view for the end.
    return records.size() > first || more;
}


void TDataSet::ForgetRecords()
{
    // The view and the records hold plain pointers into the storage, so they are emptied before
    // it.
    view.clear();
    records.clear();
    storage.Clear();
}

bool TDataSet::EnsureViewIndex(int index)
{
    // One batch may add nothing to the view, hence the loop. A negative index fetches nothing and
    // gives false.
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
    // The count covers only rows that pass the filter, and needs the cursor read to its end.
    FetchAll();
    return int(view.size());
}

int TDataSet::RecNo() const
{
    // Numbers start at 1: an insert at index 2 shows 3, and an empty view with current at -1 shows
    // 0.
    if (state == dsInsert)
        return insertAt + 1;
    return current + 1;
}

void TDataSet::SetRecNo(int number)
{
    CheckBrowseMode();
    // Number 0 becomes index -1 and is refused; a number past the end leaves the position alone,
    // after all rows were fetched.
    if (!EnsureViewIndex(number - 1))
        return;
    ScrollTo(number - 1, deDataSetChange);
}

const QVariant &TDataSet::OtherFieldValue(const TField &field)
{
    TDataRecord *record = ActiveRecord();
    if (!record || field.slot < 0 || field.FieldKind() == fkData)
        return nullValue;
    // While a calculation runs, a calculated field gives what has been set so far and does not
    // start another calculation.
    if (!record->CalculatedDone && state != dsCalcFields)
        CalculateRecord(*record);
    // Read through a const list: a value read never copies the calculated values.
    const QVector<QVariant> &calculated = record->Calculated;
    return field.slot < calculated.size() ? calculated[field.slot] : nullValue;
}

void TDataSet::SetFieldValue(TField &field, const QVariant &value)
{
    if (field.FieldKind() != fkData) {
        // Calculated fields accept values only during a calculation, such as from OnCalcFields;
        // they go into the record itself and not into the edit buffer.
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
    // Cleared before the event goes out, so that a control reading a calculated field in response
    // gets it worked out from the new value.
    editBuffer.CalculatedDone = false;
    DataEvent(deFieldChange, &field);
}

void TDataSet::CalculateRecord(TDataRecord &record)
{
    // Set before the work starts, so a read of a calculated field on the way does not begin it
    // again.
    record.CalculatedDone = true;
    if (calculatedCount == 0)
        return;
    StateScope scope(*this, dsCalcFields, &record);
    // Old results are wiped first: a lookup whose source is closed leaves null and not the
    // previous value.
    record.Calculated.fill(QVariant(), calculatedCount);
    for (TField *field : fields) {
        if (!field->Lookup())
            continue;
        TDataSet *source = field->LookupDataSet();
        if (!source || !source->Active())
            continue;
        const QStringList keys = SplitNames(field->KeyFields());
        QVariantList keyValues;
        // Read under the scope above, so these are the key values of the record being calculated.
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
    // Comes after the lookups, so the handler can use their values.
    Notify(OnCalcFields);
}

void TDataSet::RecalculateRecords()
{
    // Nothing is calculated here; each record is done again when one of its calculated fields is
    // next read.
    for (TDataRecord *record : records)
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
    // The state stays the same and only the record is switched, for the length of this read.
    StateScope scope(*this, state, record);
    return FieldValue(field);
}
