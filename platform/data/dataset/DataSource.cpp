/*
 * Carries a dataset's state and data events to the links, which turn them into calls that controls
 * override. A state change makes the source work out its own state anew and, if it differs, tell
 * the links and then its handler. Other events reach the links first and the source's handlers
 * second, and only while the source is not inactive. Connecting is done on both sides: the setters
 * leave the old partner, join the new one and then refresh the state.
 */
#include "platform/data/dataset/DataSource.h"

TDataSource::TDataSource(QObject *owner) : QObject(owner)
{
}

TDataSource::~TDataSource()
{
    // Done while the links are still attached, so they hear of the source becoming inactive.
    SetDataSet(nullptr);
    // Runs over a copy, because each SetDataSource call removes its link from the list.
    for (TDataLink *link : QList<TDataLink *>(links))
        link->SetDataSource(nullptr);
}

void TDataSource::SetDataSet(TDataSet *newDataSet)
{
    if (newDataSet == dataSet)
        return;
    if (dataSet)
        dataSet->RemoveDataSource(this);
    dataSet = newDataSet;
    if (newDataSet)
        newDataSet->AddDataSource(this);
    UpdateState();
}

void TDataSource::SetEnabled(bool on)
{
    enabled = on;
    UpdateState();
}

void TDataSource::Edit()
{
    if (autoEdit && state == dsBrowse && dataSet)
        dataSet->Edit();
}

void TDataSource::UpdateState()
{
    // A disabled source counts as inactive: SetEnabled(false) while browsing turns dsBrowse into
    // dsInactive, and the links are told.
    const TDataSetState newState = enabled && dataSet ? dataSet->State() : dsInactive;
    if (newState == state)
        return;
    // Stored before the links are told, as they read State() when they update themselves.
    state = newState;
    NotifyLinks(deUpdateState, 0);
    if (OnStateChange)
        OnStateChange(*this);
}

void TDataSource::NotifyLinks(TDataEvent event, qintptr info)
{
    // A link's reaction may remove other links. The copy keeps the loop valid, and the check skips
    // a link that has left meanwhile, without touching it.
    for (TDataLink *link : QList<TDataLink *>(links))
        if (links.contains(link))
            link->DataEvent(event, info);
}

void TDataSource::DataEvent(TDataEvent event, qintptr info)
{
    if (event == deUpdateState) {
        UpdateState();
        return;
    }
    if (state == dsInactive)
        return;
    NotifyLinks(event, info);
    switch (event) {
    case deFieldChange:
    case deRecordChange:
    case deDataSetChange:
    case deDataSetScroll:
    case deLayoutChange:
        // Only deFieldChange carries a field in info; for a scroll it is the distance, which must
        // not be read as a pointer.
        if (OnDataChange)
            OnDataChange(*this, event == deFieldChange ? reinterpret_cast<TField *>(info) : nullptr);
        break;
    case deUpdateRecord:
        if (OnUpdateData)
            OnUpdateData(*this);
        break;
    default:
        break;
    }
}

void TDataSource::AddLink(TDataLink *link)
{
    if (!links.contains(link))
        links << link;
}

void TDataSource::RemoveLink(TDataLink *link)
{
    links.removeOne(link);
}

TDataLink::TDataLink() = default;

TDataLink::~TDataLink()
{
    // Keeps the source from calling a link that is gone. The QPointer is null if the source was
    // destroyed first.
    if (dataSource)
        dataSource->RemoveLink(this);
}

void TDataLink::SetDataSource(TDataSource *source)
{
    if (source == dataSource)
        return;
    if (dataSource)
        dataSource->RemoveLink(this);
    dataSource = source;
    if (source)
        source->AddLink(this);
    UpdateState();
}

void TDataLink::SetReadOnly(bool on)
{
    readOnly = on;
    UpdateState();
}

bool TDataLink::Edit()
{
    if (!readOnly && dataSource)
        dataSource->Edit();
    // The flag is not set here but by state events arriving through UpdateState during the call.
    // With AutoEdit off it stays false unless the dataset was already editing.
    return editing;
}

void TDataLink::UpdateRecord()
{
    // While set, field and record changes caused by UpdateData do not come back to the control as
    // RecordChanged.
    updating = true;
    try {
        UpdateData();
    } catch (...) {
        updating = false;
        throw;
    }
    updating = false;
}

void TDataLink::UpdateState()
{
    SetActive(dataSource && dataSource->Enabled() && dataSource->DataSet() && dataSource->State() != dsInactive);
    const TDataSetState state = dataSource ? dataSource->State() : dsInactive;
    // A read-only link never counts as editing, even when the dataset is.
    SetEditing((state == dsEdit || state == dsInsert) && !readOnly);
}

void TDataLink::SetActive(bool on)
{
    if (on == active)
        return;
    active = on;
    ActiveChanged();
}

void TDataLink::SetEditing(bool on)
{
    if (on == editing)
        return;
    editing = on;
    EditingChanged();
}

void TDataLink::DataEvent(TDataEvent event, qintptr info)
{
    if (event == deUpdateState) {
        UpdateState();
        return;
    }
    if (!active)
        return;
    switch (event) {
    case deFieldChange:
    case deRecordChange:
        if (!updating)
            RecordChanged(reinterpret_cast<TField *>(info));
        break;
    case deDataSetChange:
        DataSetChanged();
        break;
    case deDataSetScroll:
        DataSetScrolled(int(info));
        break;
    case deLayoutChange:
        LayoutChanged();
        break;
    case deUpdateRecord:
        UpdateRecord();
        break;
    case deCheckBrowseMode:
        CheckBrowseMode();
        break;
    case deFocusControl:
        FocusControl(reinterpret_cast<TField *>(info));
        break;
    default:
        break;
    }
}
