/*
 * Manages one database of a document: its connection state and its tree of folders and dataset
 * definitions. Connection requests pass through SetConnected to the back-end's
 * SetConnectionConnected; a failure is kept in state and lastError, and Connect, Open or
 * CheckConnected turn it into an EDataLayerError. Open and Close share a counter, so the last
 * Close disconnects unless the connection is to be kept. The searches and GetDatasets walk the
 * tree recursively, and Reconnect uses the collected definitions to reopen their datasets.
 */
#include "library/data/databases/LinkedDatabase.h"

#include "library/core/streams/PropertyStream.h"
#include "library/core/streams/StreamHelpers.h"
#include "library/data/documents/DataLayerErrors.h"
#include "library/data/documents/DatabaseInterface.h"
#include "library/data/documents/PropertyTexts.h"
#include "library/data/items/LinkedDatabaseFolder.h"
#include "library/data/items/LinkedDataset.h"
#include "library/data/registry/DataLayerStartup.h"
#include "platform/data/dataset/DataSet.h"
#include "platform/data/dataset/CustomConnection.h"
#include "platform/ui/forms/MessageDlg.h"

#include <QMap>

const TLinkedDatabaseClass &TLinkedDatabase::Class()
{
    static const TLinkedDatabaseClass databaseClass{
        .ClassName = QStringLiteral("TLinkedDatabase"),
        .Create = [](TDatabaseInterface &document) { return new TLinkedDatabase(document, Class()); }};
    return databaseClass;
}

TLinkedDatabase::TLinkedDatabase(TDatabaseInterface &document, const TLinkedDatabaseClass &databaseClass)
    : databaseClass(databaseClass), document(document)
{
    items = new TLinkedDatabaseFolder(*this, nullptr);
    const QString caption = databaseClass.GetTypeCaption(false);
    name = caption;
    // If the caption is "X" and that is taken, "X 1" is tried, then "X 2", until a name is free.
    for (int counter = 1; document.FindDatabaseByName(name); ++counter)
        name = caption + QLatin1Char(' ') + QString::number(counter);
    id = 1;
    // Finds the smallest unused id from 1 up: with 1, 2 and 4 in use it stops at 3.
    while (document.FindDatabaseById(id))
        ++id;
    // Joins the list only after name and id are settled; otherwise the two searches above would
    // find this object itself.
    document.databases.append(this);
    document.SetModified(true);
}

TLinkedDatabase::~TLinkedDatabase()
{
    // Released while the item tree still exists; items is a raw owning pointer and is deleted
    // last.
    connection.reset();
    document.databases.removeOne(this);
    delete items;
}

void TLinkedDatabase::SetConnection(std::unique_ptr<TCustomConnection> newConnection)
{
    connection = std::move(newConnection);
}

void TLinkedDatabase::SetName(const QString &value)
{
    name = value;
    document.SetModified(true);
}

int TLinkedDatabase::GetIndex() const
{
    return document.IndexOfDatabase(this);
}

bool TLinkedDatabase::GetConnected() const
{
    return false;
}

void TLinkedDatabase::SetConnectionConnected(bool)
{
}

void TLinkedDatabase::AdjustErrorMessage(QString &)
{
}

void TLinkedDatabase::SetConnected(bool value)
{
    if (value) {
        try {
            // Returning without an exception counts as success here; GetState and CheckConnected
            // later compare that with GetConnected.
            SetConnectionConnected(true);
            state = ldsConnected;
        } catch (const std::exception &error) {
            state = ldsError;
            const auto *own = dynamic_cast<const Exception *>(&error);
            // The program's own exceptions carry a QString message; for others the what() bytes
            // are taken as UTF-8.
            lastError = own ? own->Message() : QString::fromUtf8(error.what());
            AdjustErrorMessage(lastError);
        }
        return;
    }
    // Runs from the end so that a dataset leaving the list when it closes does not shift those
    // still to be visited.
    if (connection)
        for (int i = connection->DataSetCount() - 1; i >= 0; --i)
            if (TDataSet *dataSet = connection->DataSets(i))
                dataSet->SetActive(false);
    SetConnectionConnected(false);
    state = ldsDisconnected;
}

std::uint8_t TLinkedDatabase::GetState()
{
    // Corrects the stored state against the real connection. A lost connection becomes
    // ldsDisconnected, but ldsError stays until a connect succeeds or a disconnect resets it.
    if (GetConnected())
        state = ldsConnected;
    else if (state == ldsConnected)
        state = ldsDisconnected;
    return state;
}

void TLinkedDatabase::Connect()
{
    SetConnected(true);
    CheckConnected();
}

void TLinkedDatabase::CheckConnected()
{
    if (GetConnected())
        return;
    QString message = QStringLiteral("Подключение к базе данных не установлено");
    // The cause is added only after a failed attempt; a database that was merely never connected
    // gets the plain message.
    if (state == ldsError)
        message += QStringLiteral(":\r") + lastError;
    throw EDataLayerError(message);
}

void TLinkedDatabase::CheckClosed()
{
    if (GetConnected())
        throw EDataLayerError(QStringLiteral("База данных должна быть закрыта"));
}

void TLinkedDatabase::Open()
{
    SetConnected(true);
    if (!GetConnected())
        throw EDataLayerError(QStringLiteral("Ошибка открытия базы данных"));
    // Counted only once connected, so a failed Open must not be paired with a Close.
    ++openCount;
}

void TLinkedDatabase::Close()
{
    // A surplus Close is ignored, which keeps the counter from going negative.
    if (openCount <= 0)
        return;
    --openCount;
    // After two Opens, the first Close takes the counter from 2 to 1 and leaves the connection up;
    // the second reaches 0 and disconnects, unless keepConnection is set.
    if (openCount == 0 && !keepConnection)
        SetConnected(false);
}

void TLinkedDatabase::Disconnect()
{
    // Ignores keepConnection and leaves openCount as it is, so Close calls still owed stay
    // balanced.
    SetConnected(false);
}

void TLinkedDatabase::Reconnect()
{
    SetConnected(true);
    // A failed reconnect raises nothing: the datasets are not reopened, and the reason stays in
    // state and lastError.
    if (GetState() != ldsConnected)
        return;
    QStringList names;
    QList<TLinkedDataset *> definitions;
    GetDatasets(names, definitions);
    for (TLinkedDataset *definition : std::as_const(definitions))
        definition->ReopenDatasets();
}

QString TLinkedDatabase::GetStateText()
{
    switch (GetState()) {
    case ldsDisconnected:
        return QStringLiteral("Отключена");
    case ldsConnected:
        return QStringLiteral("Подключена");
    default:
        return QStringLiteral("Ошибка подключения: %1").arg(lastError);
    }
}

bool TLinkedDatabase::GetLoginPrompt() const
{
    return connection && connection->LoginPrompt();
}

void TLinkedDatabase::SetLoginPrompt(bool value)
{
    // Without a connection the value has nowhere to be kept, so the call does nothing and the
    // document stays unmodified.
    if (!connection || connection->LoginPrompt() == value)
        return;
    connection->SetLoginPrompt(value);
    document.SetModified(true);
}

void TLinkedDatabase::SetKeepConnection(bool value)
{
    if (keepConnection == value)
        return;
    keepConnection = value;
    document.SetModified(true);
}

namespace {

template <typename Match>
TLinkedDatabaseItem *SearchTree(const TLinkedDatabaseFolder &folder, const TLinkedDatabaseItem *except,
                                const Match &match)
{
    for (int i = 0; i < folder.GetCount(); ++i) {
        TLinkedDatabaseItem *item = folder.GetItem(i);
        // An item is tested before its contents. The excepted item is only barred as a result; if
        // it is a folder, its contents are still searched.
        if (item != except && match(*item))
            return item;
        if (const auto *subfolder = dynamic_cast<const TLinkedDatabaseFolder *>(item))
            if (TLinkedDatabaseItem *found = SearchTree(*subfolder, except, match))
                return found;
    }
    return nullptr;
}

void CollectDatasets(const TLinkedDatabaseFolder &folder, QList<TLinkedDataset *> &found)
{
    for (int i = 0; i < folder.GetCount(); ++i) {
        TLinkedDatabaseItem *item = folder.GetItem(i);
        if (auto *dataset = dynamic_cast<TLinkedDataset *>(item))
            found.append(dataset);
        else if (const auto *subfolder = dynamic_cast<const TLinkedDatabaseFolder *>(item))
            CollectDatasets(*subfolder, found);
    }
}

} // namespace

TLinkedDatabaseItem *TLinkedDatabase::FindItemById(int itemId, const TLinkedDatabaseItem *except) const
{
    if (!items)
        return nullptr;
    return SearchTree(*items, except, [itemId](const TLinkedDatabaseItem &item) { return item.Id() == itemId; });
}

TLinkedDatabaseItem *TLinkedDatabase::FindItemByName(const QString &itemName, const TLinkedDatabaseItem *except) const
{
    if (!items)
        return nullptr;
    return SearchTree(*items, except, [&itemName](const TLinkedDatabaseItem &item) { return item.Name() == itemName; });
}

TLinkedDataset *TLinkedDatabase::FindDatasetById(int itemId, const TLinkedDatabaseItem *except) const
{
    // The search stops at the first item with this id, whatever its kind, so the result is null
    // when that item is a folder. FindDatasetByName works the same way.
    return dynamic_cast<TLinkedDataset *>(FindItemById(itemId, except));
}

TLinkedDataset *TLinkedDatabase::FindDatasetByName(const QString &itemName, const TLinkedDatabaseItem *except) const
{
    return dynamic_cast<TLinkedDataset *>(FindItemByName(itemName, except));
}

void TLinkedDatabase::GetDatasets(QStringList &names, QList<TLinkedDataset *> &datasets) const
{
    QList<TLinkedDataset *> found;
    CollectDatasets(*items, found);
    QMap<QString, TLinkedDataset *> sorted;
    for (TLinkedDataset *dataset : std::as_const(found)) {
        // The folded key gives both the order and the duplicate test: "b", "A" and "a", met in
        // that order, come out as "A", "b".
        const QString key = dataset->Name().toCaseFolded();
        if (!sorted.contains(key))
            sorted.insert(key, dataset);
    }
    names.clear();
    datasets.clear();
    for (TLinkedDataset *dataset : std::as_const(sorted)) {
        names.append(dataset->Name());
        datasets.append(dataset);
    }
}

int TLinkedDatabase::GetOpenDatasetCount() const
{
    QStringList names;
    QList<TLinkedDataset *> definitions;
    GetDatasets(names, definitions);
    int count = 0;
    // Sums the live datasets of each definition, so one definition with three datasets adds 3.
    for (const TLinkedDataset *definition : std::as_const(definitions))
        count += definition->GetDatasetCount();
    return count;
}

bool TLinkedDatabase::SelectItems(TLinkedDatabaseFolder &)
{
    return false;
}

void TLinkedDatabase::TestConnection()
{
    try {
        Open();
        // Gives back the count taken by Open, so the test disconnects only if nobody else holds
        // the database open and keepConnection is off.
        Close();
        MessageDlg(QStringLiteral("Подключение успешно выполнено"), mtInformation, mbOK);
    } catch (const Exception &) {
        // Shows the state text, which includes lastError, because the exception from Open carries
        // only a general message.
        MessageDlg(GetStateText(), mtError, mbOK);
    }
}

void TLinkedDatabase::SaveToPropertyStream(TPropertyStream &ps)
{
    WriteText(ps, QStringLiteral("Name"), name);
    ps.WriteBoolean(QStringLiteral("LoginPrompt"), GetLoginPrompt(), false);
    ps.WriteBoolean(QStringLiteral("KeepConnection"), keepConnection, false);
    ps.WriteInteger(QStringLiteral("Id"), id, 0);
    SectionWriter section(ps, QStringLiteral("Items"));
    items->SaveToPropertyStream(ps);
}

void TLinkedDatabase::LoadFromPropertyStream(TPropertyStream &ps)
{
    SetName(ReadText(ps, QStringLiteral("Name")));
    SetLoginPrompt(ps.ReadBoolean(QStringLiteral("LoginPrompt"), false));
    // Set directly, without SetKeepConnection; SetName above has already marked the document
    // modified.
    keepConnection = ps.ReadBoolean(QStringLiteral("KeepConnection"), false);
    // Replaces the id the constructor picked.
    id = ps.ReadInteger(QStringLiteral("Id"), 0);
    // Without an "Items" section the tree is left as it stands.
    if (ps.OpenSection(QStringLiteral("Items"))) {
        SectionCloser section(ps);
        items->LoadFromPropertyStream(ps);
    }
}

void TLinkedDatabase::ReadOldFormat(TStream &stream)
{
    std::int32_t version = 0;
    ReadVersion(stream, version, 1, QStringLiteral("БД в интерфейсе"));
    // In this layout the items come before the name, flags and id, the reverse of the property
    // stream, and the reads must keep that order.
    items->ReadOldFormat(stream);
    QString text;
    ReadAnsiString(stream, text);
    SetName(text);
    SetLoginPrompt(ReadBoolean(stream));
    keepConnection = ReadBoolean(stream);
    id = ReadInteger(stream);
}
