#include "platform/data/dataset/DataSetBase.h"

#include "platform/data/dataset/DataSource.h"
#include "platform/data/dataset/ValueCompare.h"
#include "platform/data/filter/FilterExpression.h"

#include <QtEndian>

namespace {

const QVariant nullValue;

bool IsEditing(TDataSetState state)
{
    return state == dsEdit || state == dsInsert;
}

QStringList SplitNames(const QString &names)
{
    QStringList list = names.split(QLatin1Char(';'));
    for (QString &name : list)
        name = name.trimmed();
    return list;
}

// A literal default value: a quoted text loses its quotes.
QString DefaultText(const QString &expression)
{
    const QString text = expression.trimmed();
    if (text.size() >= 2 && text.startsWith(QLatin1Char('\'')) && text.endsWith(QLatin1Char('\'')))
        return text.mid(1, text.size() - 2).replace(QLatin1String("''"), QLatin1String("'"));
    return text;
}

} // namespace

// Sets a state for a scope and puts the former one back at its end, whatever happens.
class TDataSet::StateScope
{
public:
    StateScope(TDataSet &dataSet, TDataSetState temporary, TDataRecord *record)
        : dataSet(dataSet), savedState(dataSet.state), savedRecord(dataSet.readingRecord)
    {
        dataSet.state = temporary;
        dataSet.readingRecord = record;
    }
    ~StateScope()
    {
        dataSet.state = savedState;
        dataSet.readingRecord = savedRecord;
    }

private:
    TDataSet &dataSet;
    TDataSetState savedState;
    TDataRecord *savedRecord;
};

TDataSet::TDataSet(QObject *owner)
    : QObject(owner), fieldDefs([this] {
          if (DefinesFieldsFromCursor())
              UpdateFieldDefsFromCursor();
      })
{
}

TDataSet::~TDataSet()
{
    try {
        if (Active()) {
            cursor.reset();
            CloseCursor();
            SetState(dsInactive);
        }
    } catch (...) {
    }
    for (TDataSource *source : QList<TDataSource *>(dataSources))
        source->SetDataSet(nullptr);
    for (TField *field : QList<TField *>(fields))
        field->dataSet = nullptr;
}

void TDataSet::SetActive(bool on)
{
    if (on)
        Open();
    else
        Close();
}

void TDataSet::Notify(const TDataSetNotifyEvent &event)
{
    if (event)
        event(*this);
}

void TDataSet::Open()
{
    if (Active())
        return;
    Notify(BeforeOpen);
    state = dsOpening;
    try {
        cursor = OpenCursor();
        if (DefinesFieldsFromCursor())
            LoadFieldDefs(*cursor);
        BindFields();
        if (filtered)
            filter = ParseFilter(filterText);
        FetchBatch();
    } catch (...) {
        cursor.reset();
        records.clear();
        view.clear();
        DestroyDefaultFields();
        state = dsInactive;
        CloseCursor();
        throw;
    }
    state = dsInactive;
    current = view.empty() ? -1 : 0;
    bof = true;
    eof = view.empty();
    SetState(dsBrowse);
    Notify(AfterOpen);
    if (!view.empty())
        Notify(AfterScroll);
}

void TDataSet::Close()
{
    if (!Active())
        return;
    Notify(BeforeClose);
    cursor.reset();
    CloseCursor();
    records.clear();
    view.clear();
    filter.reset();
    current = -1;
    eof = bof = true;
    modified = false;
    DestroyDefaultFields();
    SetState(dsInactive);
    Notify(AfterClose);
}

void TDataSet::UpdateFieldDefsFromCursor()
{
    // An open dataset's definitions are those it opened with.
    if (Active())
        return;
    std::unique_ptr<TRecordCursor> probe = OpenCursor();
    LoadFieldDefs(*probe);
    probe.reset();
    CloseCursor();
}

void TDataSet::LoadFieldDefs(const TRecordCursor &source)
{
    std::vector<TFieldDef> defs;
    for (const FetchedResult::Column &column : source.Columns()) {
        TFieldDef def;
        def.Name = column.Name;
        def.DataType = column.Type;
        def.Size = column.Size;
        defs.push_back(def);
    }
    DescribeFieldDefs(defs);
    fieldDefs.Clear();
    for (const TFieldDef &def : defs)
        fieldDefs.Add(def);
}

void TDataSet::BindFields()
{
    const bool hasDataFields = std::any_of(fields.begin(), fields.end(), [](TField *f) { return f->FieldKind() == fkData; });
    if (!hasDataFields) {
        int position = 0;
        for (const TFieldDef &def : fieldDefs.Items()) {
            auto *field = new TField(def.Name, def.DataType, def.Size, this);
            field->dataSet = this;
            field->required = def.Required() && def.DataType != ftAutoInc;
            field->readOnly = def.ReadOnly();
            fields.insert(position++, field);
            defaultFields << field;
        }
    }
    calculatedCount = 0;
    for (TField *field : fields) {
        if (field->FieldKind() != fkData) {
            field->slot = calculatedCount++;
            continue;
        }
        field->slot = fieldDefs.IndexOf(field->FieldName());
        if (field->slot < 0)
            throw EDatabaseError(QStringLiteral("Поле \"%1\" не найдено").arg(field->FieldName()));
        const TFieldDef &def = fieldDefs[field->slot];
        if (def.Generated || def.DataType == ftAutoInc)
            field->autoGenerate = arAutoInc;
    }
}

void TDataSet::CreateFieldsFromDefs()
{
    for (const TFieldDef &def : fieldDefs.Items()) {
        if (FindField(def.Name) || !HasDefaultFieldClass(def.DataType))
            continue;
        auto *field = new TField(def.Name, def.DataType, def.Size, this);
        field->SetRequired(def.Required());
        field->SetReadOnly(def.ReadOnly());
        field->SetDataSet(this);
    }
}

void TDataSet::DestroyDefaultFields()
{
    const QList<TField *> made = defaultFields;
    defaultFields.clear();
    for (TField *field : made) {
        fields.removeOne(field);
        field->dataSet = nullptr;
        delete field;
    }
}

void TDataSet::AddField(TField *field)
{
    if (!fields.contains(field))
        fields << field;
    DataEvent(deFieldListChange);
}

void TDataSet::RemoveField(TField *field)
{
    fields.removeOne(field);
    defaultFields.removeOne(field);
    if (field->dataSet == this)
        field->dataSet = nullptr;
}

void TDataSet::AddDataSource(TDataSource *source)
{
    if (!dataSources.contains(source))
        dataSources << source;
}

void TDataSet::RemoveDataSource(TDataSource *source)
{
    dataSources.removeOne(source);
}

TField *TDataSet::FindField(const QString &name) const
{
    for (TField *field : fields)
        if (field->FieldName().compare(name, Qt::CaseInsensitive) == 0)
            return field;
    return nullptr;
}

TField &TDataSet::FieldByName(const QString &name) const
{
    if (TField *field = FindField(name))
        return *field;
    throw EDatabaseError(QStringLiteral("Поле '%1' не найдено").arg(name));
}

void TDataSet::CheckActive() const
{
    if (!Active())
        throw EDatabaseError(QStringLiteral("Операция не может быть выполнена на закрытом наборе данных"));
}

void TDataSet::CheckEditing() const
{
    if (!IsEditing(state))
        throw EDatabaseError(QStringLiteral("Набор данных не находится в режиме редактирования или вставки"));
}

bool TDataSet::CanModify() const
{
    return true;
}

void TDataSet::CheckCanModify() const
{
    if (!CanModify())
        throw EDatabaseError(QStringLiteral("Невозможно изменить набор данных, доступный только для чтения"));
}

void TDataSet::SetState(TDataSetState newState)
{
    if (state == newState)
        return;
    state = newState;
    modified = false;
    DataEvent(deUpdateState);
}

// ---- Rows ----

bool TDataSet::FetchBatch()
{
    if (!cursor)
        return false;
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
    if (field.ReadOnly() || !CanModifyField(field))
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
    StateScope scope(*this, state, view[viewIndex]);
    return FieldValue(field);
}

// ---- Navigation ----

void TDataSet::ScrollTo(int index, TDataEvent event)
{
    const int distance = index - current;
    current = index;
    DataEvent(event, distance);
    Notify(AfterScroll);
}

void TDataSet::First()
{
    CheckActive();
    CheckBrowseMode();
    Notify(BeforeScroll);
    EnsureViewIndex(0);
    current = view.empty() ? -1 : 0;
    bof = true;
    eof = view.empty();
    DataEvent(deDataSetChange);
    Notify(AfterScroll);
}

void TDataSet::Next()
{
    MoveBy(1);
}

void TDataSet::Prior()
{
    MoveBy(-1);
}

void TDataSet::Last()
{
    CheckActive();
    CheckBrowseMode();
    Notify(BeforeScroll);
    FetchAll();
    current = int(view.size()) - 1;
    eof = true;
    bof = view.empty();
    DataEvent(deDataSetChange);
    Notify(AfterScroll);
}

int TDataSet::MoveBy(int distance)
{
    CheckActive();
    CheckBrowseMode();
    if (distance == 0)
        return 0;
    if ((distance > 0 && eof) || (distance < 0 && bof))
        return 0;
    Notify(BeforeScroll);
    int target = current + distance;
    if (distance > 0) {
        bof = false;
        if (!EnsureViewIndex(target)) {
            target = int(view.size()) - 1;
            eof = true;
        }
    } else {
        eof = false;
        if (target < 0) {
            target = view.empty() ? -1 : 0;
            bof = true;
        }
    }
    const int moved = target - current;
    if (moved != 0) {
        current = target;
        DataEvent(deDataSetScroll, moved);
    }
    Notify(AfterScroll);
    return moved;
}

// ---- Edit cycle ----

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
    ApplyRecordChange(change);
    editBuffer.CalculatedDone = false;
    if (state == dsEdit) {
        *view[current] = editBuffer;
    } else {
        auto record = std::make_unique<TDataRecord>(editBuffer);
        TDataRecord *placed = record.get();
        const auto before = insertAt < int(view.size())
                                ? std::find_if(records.begin(), records.end(), [&](const auto &r) { return r.get() == view[insertAt]; })
                                : records.end();
        records.insert(before, std::move(record));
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
    records.erase(std::find_if(records.begin(), records.end(), [&](const auto &r) { return r.get() == doomed; }));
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
    records.clear();
    view.clear();
    cursor = OpenCursor();
    FetchBatch();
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

// ---- Events to the controls ----

void TDataSet::DisableControls()
{
    if (disableCount == 0) {
        disableState = state;
        enableEvent = deDataSetChange;
    }
    ++disableCount;
}

void TDataSet::EnableControls()
{
    if (disableCount == 0)
        return;
    if (--disableCount > 0)
        return;
    if (disableState != state)
        DataEvent(deUpdateState);
    if (disableState != dsInactive && state != dsInactive)
        DataEvent(enableEvent);
}

void TDataSet::DataEvent(TDataEvent event, qintptr info)
{
    if (event == deFieldChange)
        editBuffer.CalculatedDone = false;
    if (disableCount > 0) {
        if ((event == deUpdateState && state == dsInactive) || event == deLayoutChange)
            enableEvent = deLayoutChange;
        return;
    }
    for (TDataSource *source : QList<TDataSource *>(dataSources))
        source->DataEvent(event, info);
}

// ---- Filter ----

std::unique_ptr<TFilterExpression> TDataSet::ParseFilter(const QString &text) const
{
    if (text.trimmed().isEmpty())
        return nullptr;
    return std::make_unique<TFilterExpression>(text, [this](const QString &name) { return FindField(name); },
                                               filterOptions);
}

bool TDataSet::PassesFilter(TDataRecord &record)
{
    StateScope scope(*this, dsFilter, &record);
    return filter->Matches();
}

void TDataSet::RebuildView()
{
    const quint64 currentId = current >= 0 && current < int(view.size()) ? view[current]->Id : 0;
    view.clear();
    for (auto &record : records)
        if (!filter || PassesFilter(*record))
            view.push_back(record.get());
    const int kept = currentId ? ViewIndexOfId(currentId) : -1;
    if (kept < 0)
        EnsureViewIndex(0);
    current = kept >= 0 ? kept : (view.empty() ? -1 : 0);
    eof = view.empty();
    bof = current <= 0;
    DataEvent(deDataSetChange);
}

void TDataSet::SetFilter(const QString &text)
{
    if (text == filterText)
        return;
    if (Active() && filtered) {
        CheckBrowseMode();
        std::unique_ptr<TFilterExpression> parsed = ParseFilter(text);
        filterText = text;
        filter = std::move(parsed);
        RebuildView();
        return;
    }
    filterText = text;
}

void TDataSet::SetFiltered(bool on)
{
    if (on == filtered)
        return;
    if (Active()) {
        CheckBrowseMode();
        std::unique_ptr<TFilterExpression> parsed = on ? ParseFilter(filterText) : nullptr;
        filtered = on;
        filter = std::move(parsed);
        RebuildView();
        return;
    }
    filtered = on;
}

void TDataSet::SetFilterOptions(int options)
{
    if (options == filterOptions)
        return;
    filterOptions = options;
    if (Active() && filtered) {
        CheckBrowseMode();
        filter = ParseFilter(filterText);
        RebuildView();
    }
}

// ---- Locate, Lookup, bookmarks ----

bool TDataSet::RecordMatches(TDataRecord &record, const QList<TField *> &keys, const QVariantList &values, int options)
{
    StateScope scope(*this, state == dsInactive ? dsInactive : dsBrowse, &record);
    for (int i = 0; i < keys.size(); ++i)
        if (!KeyValueMatches(*keys[i], keys[i]->Value(), values.value(i), options & loCaseInsensitive,
                             options & loPartialKey))
            return false;
    return true;
}

int TDataSet::FindRecord(const QString &keyFields, const QVariant &keyValues, int options)
{
    CheckActive();
    QList<TField *> keys;
    for (const QString &name : SplitNames(keyFields))
        keys << &FieldByName(name);
    const QVariantList values = keyValues.typeId() == QMetaType::QVariantList ? keyValues.toList() : QVariantList{keyValues};
    for (int i = 0; EnsureViewIndex(i); ++i)
        if (RecordMatches(*view[i], keys, values, options))
            return i;
    return -1;
}

bool TDataSet::Locate(const QString &keyFields, const QVariant &keyValues, int options)
{
    CheckBrowseMode();
    const int found = FindRecord(keyFields, keyValues, options);
    if (found < 0)
        return false;
    Notify(BeforeScroll);
    current = found;
    eof = bof = false;
    Resync();
    Notify(AfterScroll);
    return true;
}

QVariant TDataSet::Lookup(const QString &keyFields, const QVariant &keyValues, const QString &resultFields)
{
    const int found = FindRecord(keyFields, keyValues, 0);
    if (found < 0)
        return QVariant();
    const QStringList names = SplitNames(resultFields);
    if (names.size() == 1)
        return RecordValue(found, FieldByName(names[0]));
    QVariantList values;
    for (const QString &name : names)
        values << RecordValue(found, FieldByName(name));
    return values;
}

TBookmark TDataSet::GetBookmark() const
{
    if (current < 0 || current >= int(view.size()))
        return TBookmark();
    TBookmark bookmark(sizeof(quint64), Qt::Uninitialized);
    qToLittleEndian(view[current]->Id, bookmark.data());
    return bookmark;
}

int TDataSet::ViewIndexOfId(quint64 id) const
{
    for (size_t i = 0; i < view.size(); ++i)
        if (view[i]->Id == id)
            return int(i);
    return -1;
}

bool TDataSet::BookmarkValid(const TBookmark &bookmark) const
{
    return bookmark.size() == sizeof(quint64) && ViewIndexOfId(qFromLittleEndian<quint64>(bookmark.constData())) >= 0;
}

void TDataSet::GotoBookmark(const TBookmark &bookmark)
{
    CheckBrowseMode();
    const int index = bookmark.size() == sizeof(quint64) ? ViewIndexOfId(qFromLittleEndian<quint64>(bookmark.constData())) : -1;
    if (index < 0)
        throw EDatabaseError(QStringLiteral("Запись не найдена"));
    Notify(BeforeScroll);
    current = index;
    eof = bof = false;
    Resync();
    Notify(AfterScroll);
}
