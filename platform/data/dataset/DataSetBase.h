#pragma once

#include "platform/data/fields/Field.h"
#include "platform/data/dataset/DataRecord.h"
#include "platform/data/dataset/RecordCursor.h"
#include "platform/data/fields/FieldDefs.h"

#include <QBitArray>
#include <QByteArray>
#include <QList>
#include <QObject>
#include <functional>
#include <memory>
#include <vector>

class TDataSource;
class TFilterExpression;

enum TDataSetState {
    dsInactive, dsBrowse, dsEdit, dsInsert, dsSetKey, dsCalcFields, dsFilter, dsNewValue,
    dsOldValue, dsCurValue, dsBlockRead, dsInternalCalc, dsOpening
};

// What a dataset tells its data sources and their links.
enum TDataEvent {
    deFieldChange, deRecordChange, deDataSetChange, deDataSetScroll, deLayoutChange,
    deUpdateRecord, deUpdateState, deCheckBrowseMode, dePropertyChange, deFieldListChange,
    deFocusControl, deParentScroll, deConnectChange, deReconcileError, deDisabledStateChange
};

enum TFilterOption { foCaseInsensitive = 1, foNoPartialCompare = 2 };
enum TLocateOption { loCaseInsensitive = 1, loPartialKey = 2 };

// Opaque bytes that find a record again, also after filtering and after other records were
// inserted or deleted.
using TBookmark = QByteArray;

using TDataSetNotifyEvent = std::function<void(TDataSet &dataSet)>;

// A change that Post or Delete hands to the back-end. NewValues may be updated by it (a key
// the database generated, values it filled).
struct TRecordChange
{
    enum Kind { Insert, Update, Delete };
    Kind kind = Update;
    const TDataRecord *OldRecord = nullptr;
    TDataRecord *NewRecord = nullptr;
    // The columns the program set.
    QBitArray Changed;
};

// The platform's dataset: fields over the rows of a cursor, a current record, states with an
// edit cycle, client-side filtering, Locate and Lookup, bookmarks, calculated and lookup
// fields, and data events to the data sources that show it. Its owner is its QObject parent.
// Rows are read from the cursor in batches as they are needed.
class TDataSet : public QObject
{
    Q_OBJECT
public:
    explicit TDataSet(QObject *owner = nullptr);
    // Closes the dataset and detaches its data sources.
    ~TDataSet() override;

    TDataSetState State() const { return state; }
    bool Active() const { return state != dsInactive; }
    void SetActive(bool on);
    void Open();
    void Close();

    void First();
    void Next();
    void Prior();
    void Last();
    int MoveBy(int distance);
    bool Eof() const { return eof; }
    bool Bof() const { return bof; }
    bool IsEmpty() const;
    bool IsSequenced() const { return true; }
    // Reads the rest of the rows first.
    int RecordCount();
    int RecNo() const;
    void SetRecNo(int number);
    // The rows read from the cursor so far (filtered or not).
    int FetchedRecordCount() const { return int(records.size()); }
    // Rows read at a time.
    int BatchSize() const { return batchSize; }
    void SetBatchSize(int rows) { batchSize = std::max(1, rows); }
    // Reads every row still left in the cursor.
    void FetchAll();

    int FieldCount() const { return int(fields.size()); }
    TField &Field(int index) { return *fields.at(index); }
    const QList<TField *> &Fields() const { return fields; }
    TField *FindField(const QString &name) const;
    // Raises EDatabaseError when there is no such field.
    TField &FieldByName(const QString &name) const;
    TFieldDefs &FieldDefs() { return fieldDefs; }
    // Makes a field of every definition that has none yet; such fields stay when the dataset
    // closes. Definitions of a type without a field class get none.
    void CreateFieldsFromDefs();

    // The edit cycle. A failed Post keeps the record in edit with its values.
    void Edit();
    void Insert();
    void Append();
    void Post();
    void Cancel();
    void Delete();
    // Posts or cancels an edit, as Post does when the record changed.
    void CheckBrowseMode();
    void ClearFields();
    void UpdateRecord();
    bool Modified() const { return modified; }
    virtual bool CanModify() const;
    void Refresh();
    void Resync();

    // Nested: data events reach the controls again at the last EnableControls.
    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return disableCount > 0; }

    const QString &Filter() const { return filterText; }
    void SetFilter(const QString &text);
    bool Filtered() const { return filtered; }
    // Switching the filter on checks its text; a bad text raises with its position and leaves
    // the filter off.
    void SetFiltered(bool on);
    int FilterOptions() const { return filterOptions; }
    void SetFilterOptions(int options);

    // Key fields separated by ";" and one value or a list of values. A record not found leaves
    // the cursor where it was.
    bool Locate(const QString &keyFields, const QVariant &keyValues, int options = 0);
    // The result fields' values of the record with the keys (a list for several names); null
    // when there is none. The cursor does not move.
    QVariant Lookup(const QString &keyFields, const QVariant &keyValues, const QString &resultFields);

    TBookmark GetBookmark() const;
    // Raises EDatabaseError when the record is gone or filtered out.
    void GotoBookmark(const TBookmark &bookmark);
    bool BookmarkValid(const TBookmark &bookmark) const;
    // The bookmark of a record among those read so far; empty outside them.
    TBookmark RecordBookmark(int viewIndex) const;

    // For views: the records read so far (after filtering) and any field of any of them,
    // calculated fields included, without moving the cursor; the record in edit shows its
    // pending values.
    int ViewRecordCount() const { return int(view.size()); }
    // The current record's place among them, -1 when there is none.
    int CurrentViewIndex() const { return current; }
    QVariant RecordValue(int viewIndex, const TField &field);

    TDataSetNotifyEvent BeforeOpen, AfterOpen, BeforeClose, AfterClose;
    TDataSetNotifyEvent BeforeInsert, AfterInsert, BeforeEdit, AfterEdit;
    TDataSetNotifyEvent BeforePost, AfterPost, BeforeCancel, AfterCancel;
    TDataSetNotifyEvent BeforeDelete, AfterDelete, BeforeScroll, AfterScroll;
    TDataSetNotifyEvent BeforeRefresh, AfterRefresh, OnNewRecord;
    // Sets the calculated fields of the record being calculated.
    TDataSetNotifyEvent OnCalcFields;

    // For fields and data sources.
    const QVariant &FieldValue(const TField &field)
    {
        const TDataRecord *record = ActiveRecord();
        if (record && field.FieldKind() == fkData && field.slot >= 0 &&
            field.slot < record->Values.size())
            return record->Values[field.slot];
        return OtherFieldValue(field);
    }
    void SetFieldValue(TField &field, const QVariant &value);
    void DataEvent(TDataEvent event, qintptr info = 0)
    {
        if (event == deFieldChange)
            editBuffer.CalculatedDone = false;
        // A plain read has no data sources and controls enabled: nothing to tell or to remember.
        if (disableCount > 0 || !dataSources.isEmpty())
            DeliverDataEvent(event, info);
    }
    void DataEvent(TDataEvent event, TField *field) { DataEvent(event, reinterpret_cast<qintptr>(field)); }
    void AddField(TField *field);
    void RemoveField(TField *field);
    void AddDataSource(TDataSource *source);
    void RemoveDataSource(TDataSource *source);
    // Drops the calculated and lookup values so that they are computed again.
    void RecalculateRecords();

protected:
    // The back-end's rows. Columns give the field definitions when DefinesFieldsFromCursor.
    virtual std::unique_ptr<TRecordCursor> OpenCursor() = 0;
    virtual bool DefinesFieldsFromCursor() const { return true; }
    // Completes definitions made from a cursor's columns (required, read-only, auto-increment).
    virtual void DescribeFieldDefs(std::vector<TFieldDef> &defs) {}
    // Writes a posted or deleted record to the database; raises to refuse it.
    virtual void ApplyRecordChange(TRecordChange &change) {}
    // Releases what the dataset holds of the database when it closes.
    virtual void CloseCursor() {}
    // Reads the rows again for Refresh; by default from a new cursor.
    virtual void InternalRefresh();
    // Reads the field definitions from a cursor opened only for that.
    void UpdateFieldDefsFromCursor();

private:
    class StateScope;
    class RecordSink;
    void SetState(TDataSetState newState);
    void CheckActive() const;
    void CheckEditing() const;
    void CheckCanModify() const;
    bool FetchBatch();
    bool EnsureViewIndex(int index);
    TDataRecord *ActiveRecord()
    {
        if (readingRecord)
            return readingRecord;
        if (state == dsEdit || state == dsInsert)
            return &editBuffer;
        // A negative index is beyond every size.
        if (std::size_t(current) < view.size())
            return view[std::size_t(current)];
        return nullptr;
    }
    // The value of a field that FieldValue does not find among the record's own values.
    const QVariant &OtherFieldValue(const TField &field);
    void CalculateRecord(TDataRecord &record);
    void LoadFieldDefs(const TRecordCursor &cursor);
    void BindFields();
    void DestroyDefaultFields();
    TDataRecord NewRecord();
    void ForgetRecords();
    void ApplyDefaultExpressions();
    void CheckFieldValues();
    void FinishEdit();
    void ScrollTo(int index, TDataEvent event);
    void RebuildView();
    bool PassesFilter(TDataRecord &record);
    std::unique_ptr<TFilterExpression> ParseFilter(const QString &text) const;
    bool RecordMatches(TDataRecord &record, const QList<TField *> &keys, const QVariantList &values, int options);
    int FindRecord(const QString &keyFields, const QVariant &keyValues, int options);
    int ViewIndexOfId(quint64 id) const;
    void DeliverDataEvent(TDataEvent event, qintptr info);
    void Notify(const TDataSetNotifyEvent &event)
    {
        if (event)
            event(*this);
    }

    TDataSetState state = dsInactive;
    QList<TField *> fields;
    QList<TField *> defaultFields;
    TFieldDefs fieldDefs;
    std::unique_ptr<TRecordCursor> cursor;
    // The records in their order, and the memory that holds them: a record keeps its place
    // there until the dataset closes, also after it was deleted.
    TRecordStore storage;
    std::vector<TDataRecord *> records;
    std::vector<TDataRecord *> view;
    int current = -1;
    bool eof = true;
    bool bof = true;
    int batchSize = 100;
    bool fetching = false;
    quint64 nextId = 1;
    int calculatedCount = 0;

    TDataRecord editBuffer;
    QBitArray changed;
    bool modified = false;
    int insertAt = 0;
    TDataRecord *readingRecord = nullptr;

    int disableCount = 0;
    TDataSetState disableState = dsInactive;
    TDataEvent enableEvent = deDataSetChange;
    QList<TDataSource *> dataSources;

    QString filterText;
    bool filtered = false;
    int filterOptions = 0;
    std::unique_ptr<TFilterExpression> filter;
};
