/*
 * Takes a dataset through its edit cycle and hands changes to the back-end. Edit and Insert fill
 * editBuffer and switch the state; Post gives the buffer to ApplyRecordChange and only then stores
 * it in the lists, while Cancel drops it. Post, Cancel and Delete all return to browsing through
 * FinishEdit. Operations that need a settled record call CheckBrowseMode first.
 */
#include "platform/data/dataset/DataSetInternals.h"

namespace {

// A literal default value: a quoted text loses its quotes.
QString DefaultText(const QString &expression)
{
    const QString text = expression.trimmed();
    // The length check keeps a lone quote from counting as both ends. The literal 'O''Brien'
    // becomes O'Brien.
    if (text.size() >= 2 && text.startsWith(QLatin1Char('\'')) && text.endsWith(QLatin1Char('\'')))
        return text.mid(1, text.size() - 2).replace(QLatin1String("''"), QLatin1String("'"));
    return text;
}

} // namespace

TDataRecord TDataSet::NewRecord()
{
    TDataRecord record;
    record.Id = nextId++;
    record.Values.resize(fieldDefs.Count());
    record.Calculated.resize(calculatedCount);
    return record;
}

void TDataSet::Edit()
{
    if (IsEditing(state))
        return;
    CheckActive();
    if (view.empty()) {
        Insert();
        return;
    }
    CheckBrowseMode();
    CheckCanModify();
    Notify(BeforeEdit);
    // Edits go to this copy; the stored record keeps the old values, which Post hands over as
    // OldRecord.
    editBuffer = *view[current];
    changed.fill(false, fieldDefs.Count());
    SetState(dsEdit);
    DataEvent(deRecordChange);
    Notify(AfterEdit);
}

void TDataSet::ApplyDefaultExpressions()
{
    for (TField *field : fields)
        if (field->FieldKind() == fkData && !field->DefaultExpression().isEmpty())
            field->SetAsString(DefaultText(field->DefaultExpression()));
}

void TDataSet::Insert()
{
    CheckActive();
    CheckBrowseMode();
    CheckCanModify();
    Notify(BeforeInsert);
    Notify(BeforeScroll);
    insertAt = current < 0 ? 0 : current;
    editBuffer = NewRecord();
    changed.fill(false, fieldDefs.Count());
    SetState(dsInsert);
    ApplyDefaultExpressions();
    Notify(OnNewRecord);
    // Defaults and OnNewRecord values do not count as an edit, so CheckBrowseMode cancels a new
    // record that was not touched since.
    modified = false;
    DataEvent(deDataSetChange);
    Notify(AfterInsert);
    Notify(AfterScroll);
}

void TDataSet::Append()
{
    CheckActive();
    CheckBrowseMode();
    FetchAll();
    current = int(view.size()) - 1;
    Insert();
    // Insert chose the place before the last row. With 3 rows that is 2, and 3 puts the record
    // after it.
    insertAt = int(view.size());
}

void TDataSet::UpdateRecord()
{
    CheckEditing();
    DataEvent(deUpdateRecord);
}

void TDataSet::CheckFieldValues()
{
    for (TField *field : fields) {
        if (field->FieldKind() != fkData)
            continue;
        const QVariant &value = editBuffer.Values.value(field->slot);
        if (value.isNull()) {
            // A null passes when the field is read-only or its value is generated or defaulted.
            if (field->Required() && field->AutoGenerateValue() == arNone && !field->ReadOnly())
                throw EDatabaseError(QStringLiteral("Поле '%1' должно иметь значение").arg(field->DisplayName()));
            continue;
        }
        if (IsNumericFieldType(field->DataType()) && field->HasRange()) {
            const double number = field->AsFloat();
            if (number < field->MinValue() || number > field->MaxValue())
                throw EDatabaseError(QStringLiteral("%1 не является допустимым значением поля '%2'. Допустимый диапазон: от %3 до %4")
                                         .arg(field->AsString(), field->DisplayName())
                                         .arg(field->MinValue())
                                         .arg(field->MaxValue()));
        }
    }
}

void TDataSet::Post()
{
    CheckActive();
    if (!IsEditing(state))
        return;
    DataEvent(deUpdateRecord);
    DataEvent(deCheckBrowseMode);
    Notify(BeforePost);
    CheckFieldValues();
    TRecordChange change;
    change.kind = state == dsInsert ? TRecordChange::Insert : TRecordChange::Update;
    change.OldRecord = state == dsEdit ? view[current] : nullptr;
    change.NewRecord = &editBuffer;
    change.Changed = changed;
    // A refusal raises here, before the lists or the state change, so the edit goes on with its
    // values.
    ApplyRecordChange(change);
    editBuffer.CalculatedDone = false;
    if (state == dsEdit) {
        *view[current] = editBuffer;
    } else {
        TDataRecord *placed = &storage.Add(editBuffer);
        // The view may lack filtered records, so the place in records is found through the view's
        // row. With records A, B, C, D, view B, D and insertAt 1, the new record lands just before
        // D in both lists.
        const auto before = insertAt < int(view.size()) ? std::find(records.begin(), records.end(), view[insertAt])
                                                        : records.end();
        records.insert(before, placed);
        view.insert(view.begin() + insertAt, placed);
        current = insertAt;
        eof = bof = false;
    }
    FinishEdit();
    Notify(AfterPost);
}

void TDataSet::FinishEdit()
{
    editBuffer = TDataRecord();
    SetState(dsBrowse);
    Resync();
}

void TDataSet::Cancel()
{
    if (!IsEditing(state))
        return;
    DataEvent(deCheckBrowseMode);
    Notify(BeforeCancel);
    FinishEdit();
    Notify(AfterCancel);
}

void TDataSet::Delete()
{
    CheckActive();
    if (state == dsInsert) {
        Cancel();
        return;
    }
    if (view.empty())
        throw EDatabaseError(QStringLiteral("Невозможно выполнить операцию над пустым набором данных"));
    CheckCanModify();
    DataEvent(deCheckBrowseMode);
    Notify(BeforeDelete);
    Notify(BeforeScroll);
    TDataRecord *doomed = view[current];
    TRecordChange change;
    change.kind = TRecordChange::Delete;
    change.OldRecord = doomed;
    ApplyRecordChange(change);
    view.erase(view.begin() + current);
    records.erase(std::find(records.begin(), records.end(), doomed));
    // The next row has moved into the current place. After the last row another is fetched if
    // there is one, else the cursor steps back: index 2 of 3 becomes 1, and a sole record gives
    // -1.
    if (current >= int(view.size()) && !EnsureViewIndex(current))
        current = int(view.size()) - 1;
    eof = view.empty();
    bof = view.empty();
    FinishEdit();
    Notify(AfterDelete);
    Notify(AfterScroll);
}

void TDataSet::CheckBrowseMode()
{
    CheckActive();
    DataEvent(deCheckBrowseMode);
    if (IsEditing(state)) {
        // Controls hand in their pending input first; otherwise modified could miss it and the
        // edit would be cancelled.
        UpdateRecord();
        if (modified)
            Post();
        else
            Cancel();
    }
}

void TDataSet::ClearFields()
{
    CheckEditing();
    for (TField *field : fields)
        if (field->FieldKind() == fkData && !field->ReadOnly())
            field->Clear();
}

void TDataSet::Refresh()
{
    CheckActive();
    CheckBrowseMode();
    Notify(BeforeRefresh);
    InternalRefresh();
    eof = view.empty();
    bof = current <= 0;
    Resync();
    Notify(AfterRefresh);
}

void TDataSet::InternalRefresh()
{
    const int position = current;
    cursor.reset();
    CloseCursor();
    ForgetRecords();
    cursor = OpenCursor();
    FetchBatch();
    // The place is kept by index, not by key, so another record may be current afterwards;
    // position 7 with 5 rows left becomes 4. Fields are not bound again, so the new cursor must
    // give the same columns in the same order.
    EnsureViewIndex(position);
    current = std::min(position, int(view.size()) - 1);
}

void TDataSet::Resync()
{
    CheckActive();
    if (current >= int(view.size()))
        current = int(view.size()) - 1;
    if (current < 0 && !view.empty())
        current = 0;
    DataEvent(deDataSetChange);
}
