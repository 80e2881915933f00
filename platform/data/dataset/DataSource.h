#pragma once

#include "platform/data/dataset/DataSetBase.h"

#include <QPointer>

class TDataLink;

// Connects a dataset to the controls that show it: passes the dataset's data events to its
// data links and tells its own handlers of state and data changes.
class TDataSource : public QObject
{
    Q_OBJECT
public:
    using NotifyEvent = std::function<void(TDataSource &source)>;
    using DataChangeEvent = std::function<void(TDataSource &source, TField *field)>;

    explicit TDataSource(QObject *owner = nullptr);
    // Its links lose their data source.
    ~TDataSource() override;

    TDataSet *DataSet() const { return dataSet; }
    void SetDataSet(TDataSet *newDataSet);
    bool Enabled() const { return enabled; }
    void SetEnabled(bool on);
    // Whether a control may put the dataset into edit by itself.
    bool AutoEdit() const { return autoEdit; }
    void SetAutoEdit(bool on) { autoEdit = on; }
    TDataSetState State() const { return state; }
    // Puts the dataset into edit when AutoEdit allows it and it is browsing.
    void Edit();

    NotifyEvent OnStateChange;
    DataChangeEvent OnDataChange;
    NotifyEvent OnUpdateData;

    // For the dataset and the links.
    void DataEvent(TDataEvent event, qintptr info);
    void AddLink(TDataLink *link);
    void RemoveLink(TDataLink *link);

private:
    void UpdateState();
    void NotifyLinks(TDataEvent event, qintptr info);

    QPointer<TDataSet> dataSet;
    bool enabled = true;
    bool autoEdit = true;
    TDataSetState state = dsInactive;
    QList<TDataLink *> links;
};

// A control's view of a data source: overridable reactions to the dataset's data events.
class TDataLink
{
public:
    TDataLink();
    virtual ~TDataLink();
    TDataLink(const TDataLink &) = delete;
    TDataLink &operator=(const TDataLink &) = delete;

    TDataSource *DataSource() const { return dataSource; }
    void SetDataSource(TDataSource *source);
    TDataSet *DataSet() const { return dataSource ? dataSource->DataSet() : nullptr; }
    bool Active() const { return active; }
    bool Editing() const { return editing; }
    bool ReadOnly() const { return readOnly; }
    void SetReadOnly(bool on);
    // Puts the dataset into edit through the data source; true when it is editing afterwards.
    bool Edit();
    // Writes the control's pending value into its field (UpdateData) now.
    void UpdateRecord();

    // One event of the dataset, as the data source passes it on; calls the reactions below.
    virtual void DataEvent(TDataEvent event, qintptr info);

protected:
    virtual void ActiveChanged() {}
    virtual void EditingChanged() {}
    virtual void DataSetChanged() { RecordChanged(nullptr); }
    virtual void DataSetScrolled(int distance) { DataSetChanged(); }
    virtual void LayoutChanged() { DataSetChanged(); }
    virtual void RecordChanged(TField *field) {}
    virtual void UpdateData() {}
    virtual void CheckBrowseMode() {}
    virtual void FocusControl(TField *field) {}

private:
    friend class TDataSource;
    void UpdateState();
    void SetActive(bool on);
    void SetEditing(bool on);

    QPointer<TDataSource> dataSource;
    bool active = false;
    bool editing = false;
    bool readOnly = false;
    bool updating = false;
};
