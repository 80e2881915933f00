/*
 * Keeps the datasets open on a connection and the table descriptions read through it. Queries add
 * and remove themselves with AttachDataSet and DetachDataSet; the list holds guarded pointers, so
 * entries of destroyed datasets turn null and are skipped or swept out.
 */
#include "platform/data/dataset/CustomConnection.h"

#include "platform/data/dataset/DataSetBase.h"

TCustomConnection::TCustomConnection(QObject *owner) : QObject(owner)
{
}

TCustomConnection::~TCustomConnection() = default;

int TCustomConnection::DataSetCount() const
{
    return int(std::count_if(dataSets.begin(), dataSets.end(), [](const auto &d) { return !d.isNull(); }));
}

TDataSet *TCustomConnection::DataSets(int index) const
{
    int seen = 0;
    // The index counts live datasets only: with a null first entry, index 0 gives the second. An
    // index out of range gives nullptr.
    for (const QPointer<TDataSet> &dataSet : dataSets)
        if (dataSet && seen++ == index)
            return dataSet;
    return nullptr;
}

void TCustomConnection::AttachDataSet(TDataSet *dataSet)
{
    dataSets.removeAll(nullptr);
    if (!dataSets.contains(dataSet))
        dataSets << dataSet;
}

void TCustomConnection::DetachDataSet(TDataSet *dataSet)
{
    dataSets.removeAll(dataSet);
    dataSets.removeAll(nullptr);
}

void TCustomConnection::FetchOpenCursors()
{
    for (const QPointer<TDataSet> &dataSet : QList<QPointer<TDataSet>>(dataSets))
        if (dataSet)
            dataSet->FetchAll();
}

void TCustomConnection::CloseDataSets()
{
    tableMetadata.clear();
    // Walks a copy, because a closing query calls DetachDataSet, which changes dataSets.
    const QList<QPointer<TDataSet>> open = dataSets;
    for (auto it = open.rbegin(); it != open.rend(); ++it)
        if (*it)
            (*it)->Close();
    dataSets.clear();
}

const TTableMetadata *TCustomConnection::KeptTableMetadata(const QString &table) const
{
    // The pointer leads into the hash, so it holds only until the hash changes.
    const auto found = tableMetadata.constFind(table);
    return found == tableMetadata.constEnd() ? nullptr : &*found;
}

void TCustomConnection::KeepTableMetadata(const QString &table, const TTableMetadata &metadata)
{
    tableMetadata.insert(table, metadata);
}

void TCustomConnection::Login(QString &userName, QString &password)
{
    if (loginPrompt && OnLogin)
        OnLogin(*this, userName, password);
}
