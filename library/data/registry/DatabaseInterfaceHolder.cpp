/*
 * Manages the documents a host has open, as a list of file clients per holder plus one
 * process-wide list of live holders. New, open and paste each obtain a client from the file
 * manager and pass it to Attach, while removal goes through ReleaseClient, which first settles
 * which holder the document points to. The find functions work on what ListInterfaces returns, so
 * a holder that overrides it also changes what lookups can see.
 */
#include "library/data/registry/DatabaseInterfaceHolder.h"

#include "library/core/files/FileClient.h"
#include "library/core/files/FileManager.h"
#include "library/data/databases/LinkedDatabase.h"
#include "library/data/documents/DataLayerErrors.h"
#include "library/data/documents/DatabaseInterface.h"
#include "library/data/documents/DatabaseInterfaceCreator.h"
#include "library/data/clipboard/ClipboardPort.h"
#include "library/data/items/LinkedDataset.h"
#include "library/data/registry/DataLayerStartup.h"
#include "platform/com/streams/MemoryStream.h"

namespace {

// Holders add themselves on construction and leave on destruction. The list is searched when a
// document needs another holder.
QList<TDatabaseInterfaceHolder *> &LiveHolders()
{
    static QList<TDatabaseInterfaceHolder *> holders;
    return holders;
}

std::shared_ptr<TFileClientCreator> Creator()
{
    return std::make_shared<TDatabaseInterfaceCreator>();
}

// After leaving holder, a document that points to it points to another holder still holding
// it, else to none.
void HandOnDocument(TDatabaseInterface *document, const TDatabaseInterfaceHolder &leaving)
{
    // A document that already points to a different holder is left alone, because that link does
    // not depend on the one leaving.
    if (!document || document->Holder() != &leaving)
        return;
    for (TDatabaseInterfaceHolder *other : std::as_const(LiveHolders()))
        if (other != &leaving && other->HoldsDocument(document)) {
            document->SetHolder(other);
            return;
        }
    document->SetHolder(nullptr);
}

// Takes the client's document out of the holder's list and drops the holder's reference.
void ReleaseClient(TDatabaseInterfaceHolder &holder, TFileClient *client)
{
    TDatabaseInterface *document = ClientDocument(client);
    if (!holder.HoldsDocument(document))
        HandOnDocument(document, holder);
    client->Release(true);
}

// The holder that attached last becomes the document's holder, even if another one also has it
// open. A client without a document is still added to the list, and the result is then null.
TDatabaseInterface *Attach(TDatabaseInterfaceHolder &holder, TFileClient *client)
{
    TDatabaseInterface *document = ClientDocument(client);
    if (document)
        document->SetHolder(&holder);
    holder.Clients().append(client);
    return document;
}

} // namespace

TDatabaseInterfaceHolder::TDatabaseInterfaceHolder()
{
    LiveHolders().append(this);
}

TDatabaseInterfaceHolder::~TDatabaseInterfaceHolder()
{
    // Clearing comes first, while the client list still exists, so that each document can be
    // handed to another live holder. This holder is excluded from that search, although it is
    // still in the list.
    ClearDatabaseInterfaces(*this);
    LiveHolders().removeOne(this);
}

bool TDatabaseInterfaceHolder::HoldsDocument(const TDatabaseInterface *document) const
{
    // Compares document addresses. A null argument matches a client that has no document.
    for (const TFileClient *client : clients)
        if (ClientDocument(client) == document)
            return true;
    return false;
}

void TDatabaseInterfaceHolder::NotifyModified(TDatabaseInterface &)
{
}

// The default leaves handled as the caller set it, so a host that does not override this hook does
// not claim the login.
void TDatabaseInterfaceHolder::LoginDatabase(const QString &, QString &, QString &, bool &)
{
}

void TDatabaseInterfaceHolder::ListInterfaces(QList<TDatabaseInterface *> &list)
{
    // Clients without a document are skipped, so positions in this list can differ from indexes
    // into Clients().
    for (const TFileClient *client : std::as_const(clients))
        if (TDatabaseInterface *document = ClientDocument(client))
            list.append(document);
}

TDatabaseInterface *ClientDocument(const TFileClient *client)
{
    // Data of another type gives null, as does a null client.
    return client ? dynamic_cast<TDatabaseInterface *>(client->Data().get()) : nullptr;
}

TDatabaseInterface *NewDatabaseInterface(TDatabaseInterfaceHolder &holder)
{
    TFileClient *client = FileManager().CreateClient(QString(), DatabaseInterfaceFileType(), QString(), Creator());
    return Attach(holder, client);
}

TDatabaseInterface *OpenDatabaseInterface(TDatabaseInterfaceHolder &holder, const QString &fileName)
{
    const QString found = FileManager().LocateFile(fileName, {DatabaseInterfaceFileType()}, QString());
    TFileClient *client = FileManager().OpenClient(found, DatabaseInterfaceFileType(), false, QString(), Creator());
    if (!ClientDocument(client)) {
        // The file was found but could not be read: nothing to attach the holder to.
        const QString error = client->ErrorText();
        // The error text is copied before this call, because the client must not be used once its
        // reference is dropped.
        client->Release(true);
        throw EDataLayerError(error);
    }
    return Attach(holder, client);
}

void RemoveDatabaseInterface(TDatabaseInterfaceHolder &holder, int index)
{
    // Taking the client out first lets ReleaseClient see only the remaining clients. The index
    // must be valid, as takeAt does no recovery.
    TFileClient *client = holder.Clients().takeAt(index);
    ReleaseClient(holder, client);
}

void ReloadDatabaseInterface(TDatabaseInterfaceHolder &holder, int index)
{
    TFileClient *client = holder.Clients().at(index);
    // The document pointer is read before Embed because it is the key for finding the client
    // afterwards.
    TDatabaseInterface *document = ClientDocument(client);
    client->Embed();
    // When the manager finds a client for the document, it takes over the same slot, so the
    // indexes of the other documents do not move. Otherwise the old entry stays.
    TFileClient *kept = FileManager().FindClientByData(document);
    if (kept)
        holder.Clients()[index] = kept;
    // The document is read again from the slot, as the client there may have been replaced, and is
    // then pointed to this holder.
    if (TDatabaseInterface *now = ClientDocument(holder.Clients().at(index)))
        now->SetHolder(&holder);
}

void ClearDatabaseInterfaces(TDatabaseInterfaceHolder &holder)
{
    // Removes from the end, so the remaining clients keep their indexes until the list is empty.
    while (!holder.Clients().isEmpty())
        RemoveDatabaseInterface(holder, int(holder.Clients().size()) - 1);
}

int GetDatabaseInterfaceCount(const TDatabaseInterfaceHolder &holder)
{
    return int(holder.Clients().size());
}

TDatabaseInterface *GetDatabaseInterface(const TDatabaseInterfaceHolder &holder, int index)
{
    // The index counts clients, and the result is null for a client without a document.
    return ClientDocument(holder.Clients().at(index));
}

void GetDatabaseInterfaceNames(TDatabaseInterfaceHolder &holder, QStringList &names,
                               QList<TDatabaseInterface *> &documents)
{
    // Both lists are emptied first because ListInterfaces appends. Old entries would break the
    // pairing of name and document by index.
    names.clear();
    documents.clear();
    holder.ListInterfaces(documents);
    for (const TDatabaseInterface *document : std::as_const(documents))
        names.append(document->Name());
}

TDatabaseInterface *FindDatabaseInterfaceById(TDatabaseInterfaceHolder &holder, const TGUID &id)
{
    QList<TDatabaseInterface *> documents;
    holder.ListInterfaces(documents);
    // The first match in ListInterfaces order wins.
    for (TDatabaseInterface *document : std::as_const(documents))
        if (document->Id() == id)
            return document;
    return nullptr;
}

TDatabaseInterface *FindDatabaseInterfaceByName(TDatabaseInterfaceHolder &holder, const QString &name)
{
    QList<TDatabaseInterface *> documents;
    holder.ListInterfaces(documents);
    // Names are compared exactly, including case. If two documents share a name, the first one
    // listed is returned.
    for (TDatabaseInterface *document : std::as_const(documents))
        if (document->Name() == name)
            return document;
    return nullptr;
}

TLinkedDatabase *FindLinkedDatabase(TDatabaseInterfaceHolder &holder, const TGUID &interfaceId, int databaseId)
{
    // Each level passes a null on, so an unknown interface, database or dataset ends as null
    // without an error.
    TDatabaseInterface *document = FindDatabaseInterfaceById(holder, interfaceId);
    return document ? document->FindDatabaseById(databaseId) : nullptr;
}

TLinkedDataset *FindLinkedDataset(TDatabaseInterfaceHolder &holder, const TGUID &interfaceId, int databaseId,
                                  int datasetId)
{
    TLinkedDatabase *database = FindLinkedDatabase(holder, interfaceId, databaseId);
    return database ? database->FindDatasetById(datasetId) : nullptr;
}

TLinkedDatabase *FindLinkedDatabaseByName(TDatabaseInterfaceHolder &holder, const QString &interfaceName,
                                          const QString &databaseName)
{
    TDatabaseInterface *document = FindDatabaseInterfaceByName(holder, interfaceName);
    return document ? document->FindDatabaseByName(databaseName) : nullptr;
}

TLinkedDataset *FindLinkedDatasetByName(TDatabaseInterfaceHolder &holder, const QString &interfaceName,
                                        const QString &databaseName, const QString &datasetName)
{
    TLinkedDatabase *database = FindLinkedDatabaseByName(holder, interfaceName, databaseName);
    return database ? database->FindDatasetByName(datasetName) : nullptr;
}

TDatabaseInterface *PasteDatabaseInterface(TDatabaseInterfaceHolder &holder)
{
    TMemoryStream payload;
    if (!GetClipboardStream(DatabaseInterfaceClipboardFormat(), payload))
        RaiseBadClipboardFormat();
    // Reading has to start at the beginning of the payload, wherever filling the stream left the
    // position.
    payload.SetPosition(0);
    TFileClient *client = FileManager().CreateClient(QString(), DatabaseInterfaceFileType(), QString(), Creator());
    try {
        ClientDocument(client)->LoadFromStream(payload);
    } catch (...) {
        // A payload that fails to load gives up the new client before the error goes on. The
        // holder's list is unchanged, because Attach runs only after a successful load.
        client->Release(true);
        throw;
    }
    return Attach(holder, client);
}

bool CanPasteDatabaseInterface(TDatabaseInterfaceHolder &)
{
    // Tests only that the format is present. The content is first read by the paste itself, which
    // can still fail.
    return ClipboardPort().HasFormat(DatabaseInterfaceClipboardFormat());
}
