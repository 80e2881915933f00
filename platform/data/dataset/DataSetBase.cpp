/*
 * Opens and closes a dataset, ties its fields to the columns of the cursor, and passes data events
 * on to the data sources. Open goes from the cursor to the field definitions, the fields and the
 * first batch of rows, and Close takes these down again. While controls are disabled, events are
 * not delivered; the last EnableControls sends at most a state event and one event for the data
 * instead.
 */
#include "platform/data/dataset/DataSetInternals.h"

#include "platform/data/dataset/DataSource.h"
#include "platform/data/filter/FilterExpression.h"

TDataSet::TDataSet(QObject *owner)
    : QObject(owner), fieldDefs([this] {
          if (DefinesFieldsFromCursor())
              UpdateFieldDefsFromCursor();
      })
{
}

TDataSet::~TDataSet()
{
    // An exception must not leave a destructor, so errors end here. The descendant part is already
    // gone by now, so this CloseCursor call runs the empty base version.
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

void TDataSet::Open()
{
    if (Active())
        return;
    Notify(BeforeOpen);
    // Set directly, so that the data sources do not hear of the passing state. Active() is already
    // true from here on, which makes a nested Open return at once.
    state = dsOpening;
    try {
        cursor = OpenCursor();
        if (DefinesFieldsFromCursor())
            LoadFieldDefs(*cursor);
        // Fields come before the filter, whose names are looked up with FindField, and both come
        // before the first rows are read.
        BindFields();
        if (filtered)
            filter = ParseFilter(filterText);
        FetchBatch();
    } catch (...) {
        // A failed open leaves the dataset inactive: cursor, records and default fields go, and
        // the caller gets the error without AfterOpen or a state event.
        cursor.reset();
        ForgetRecords();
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
    // The cursor goes before CloseCursor releases what the back-end holds for it;
    // UpdateFieldDefsFromCursor and InternalRefresh keep the same order.
    cursor.reset();
    CloseCursor();
    ForgetRecords();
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
    // Collected apart first: if DescribeFieldDefs raises, the former definitions are still in
    // place.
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
    // One data field made beforehand is enough to stop default fields from being made. Otherwise
    // they go in front of the fields present: definitions A and B with a calculated field X give
    // A, B, X.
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
    // Slots count separately for the two value lists of a record: data fields index Values by
    // definition, the others index Calculated. Fields ID (data), Total (calculated) and Name
    // (data) over definitions ID, Name get slots 0, 0 and 1, and calculatedCount ends at 1.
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
        else if (def.Defaulted)
            field->autoGenerate = arDefault;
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
    // The field may already belong to another dataset, and that link must stay.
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

// Names that match regardless of case have the same length: the length is compared first, as
// the case-blind comparison is slow and a row handler looks up several fields a row.
TField *TDataSet::FindField(const QString &name) const
{
    for (TField *field : fields)
        if (field->FieldName().size() == name.size() && field->FieldName().compare(name, Qt::CaseInsensitive) == 0)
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
    // A real change of state also clears modified, so an edit starts unmodified and a finished one
    // leaves no mark.
    state = newState;
    modified = false;
    DataEvent(deUpdateState);
}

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

void TDataSet::DeliverDataEvent(TDataEvent event, qintptr info)
{
    if (disableCount > 0) {
        // Closing and reopening while disabled ends in the same state, so EnableControls sees no
        // difference. Noting the pass through dsInactive here makes it send deLayoutChange instead
        // of deDataSetChange.
        if ((event == deUpdateState && state == dsInactive) || event == deLayoutChange)
            enableEvent = deLayoutChange;
        return;
    }
    // A copy, read without detaching it: a source may leave the list while it is told.
    const QList<TDataSource *> sources = dataSources;
    for (TDataSource *source : sources)
        source->DataEvent(event, info);
}
