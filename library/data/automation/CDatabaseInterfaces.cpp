/*
 * Opens the collection of documents to automation clients: creating, opening, pasting, removing
 * and finding them, and reaching a database or dataset in one call. The twin wraps a
 * TDatabaseInterfaceHolder and passes it to the free functions that do the work, then turns their
 * results into twins with TwinAs. Lookups go by GUID and numeric ids or by names, and a deeper
 * lookup runs through the database first.
 */
#include "library/data/automation/CDatabaseInterfaces.h"

#include "library/data/automation/CDatabaseInterface.h"
#include "library/data/automation/CLinkedDatabase.h"
#include "library/data/automation/CLinkedDataset.h"
#include "library/data/databases/LinkedDatabase.h"
#include "library/data/documents/DatabaseInterface.h"
#include "library/data/items/LinkedDataset.h"
#include "library/data/registry/DatabaseInterfaceHolder.h"

namespace {

// Clients pass GUIDs as text. Malformed text raises an error that quotes it, so a client can tell
// a typing mistake from a document that was not found.
TGUID ParseGuid(const QString &text)
{
    const std::optional<TGUID> guid = TryStringToGUID(text);
    if (!guid)
        throw EDataLayerError(QStringLiteral("Неверная запись GUID: ") + text);
    return *guid;
}

} // namespace

TCDatabaseInterfaces::TCDatabaseInterfaces(TDatabaseInterfaceHolder *holder) : TLayerTwin(holder)
{
}

TDatabaseInterfaceHolder *TCDatabaseInterfaces::Holder() const
{
    // Valid because the constructor takes only a TDatabaseInterfaceHolder; nil stays nil.
    return static_cast<TDatabaseInterfaceHolder *>(Object());
}

using TDocumentTwin = std::shared_ptr<TCDatabaseInterface>;

TDocumentTwin TCDatabaseInterfaces::New()
{
    // The new document is created in the holder, and the client receives just a twin of it.
    return Ask(Holder(), TDocumentTwin(),
               [](TDatabaseInterfaceHolder &h) { return TwinAs<TCDatabaseInterface>(NewDatabaseInterface(h)); });
}

TDocumentTwin TCDatabaseInterfaces::Open(const QString &fileName)
{
    return Ask(Holder(), TDocumentTwin(), [&](TDatabaseInterfaceHolder &h) {
        return TwinAs<TCDatabaseInterface>(OpenDatabaseInterface(h, fileName));
    });
}

void TCDatabaseInterfaces::Remove(int index)
{
    // The index is a position in the collection, as in GetItem, and not an id. It is passed on as
    // given, without a range check here.
    Tell(Holder(), [index](TDatabaseInterfaceHolder &h) { RemoveDatabaseInterface(h, index); });
}

void TCDatabaseInterfaces::Reload(int index)
{
    Tell(Holder(), [index](TDatabaseInterfaceHolder &h) { ReloadDatabaseInterface(h, index); });
}

void TCDatabaseInterfaces::Clear()
{
    Tell(Holder(), [](TDatabaseInterfaceHolder &h) { ClearDatabaseInterfaces(h); });
}

TDocumentTwin TCDatabaseInterfaces::InterfaceById(const QString &guid)
{
    return Ask(Holder(), TDocumentTwin(), [&](TDatabaseInterfaceHolder &h) {
        // The text is parsed inside the callable, so a wrong GUID raises only when there is a
        // holder to search.
        return TwinAs<TCDatabaseInterface>(FindDatabaseInterfaceById(h, ParseGuid(guid)));
    });
}

TDocumentTwin TCDatabaseInterfaces::InterfaceByName(const QString &name)
{
    return Ask(Holder(), TDocumentTwin(), [&](TDatabaseInterfaceHolder &h) {
        return TwinAs<TCDatabaseInterface>(FindDatabaseInterfaceByName(h, name));
    });
}

std::shared_ptr<TCLinkedDatabase> TCDatabaseInterfaces::DatabaseById(const QString &guid, int databaseId)
{
    return Ask(Holder(), std::shared_ptr<TCLinkedDatabase>(), [&](TDatabaseInterfaceHolder &h) {
        // The GUID selects the document and databaseId the database within it; the number alone
        // would not say which document is meant.
        return TwinAs<TCLinkedDatabase>(FindLinkedDatabase(h, ParseGuid(guid), databaseId));
    });
}

std::shared_ptr<TCLinkedDatabase> TCDatabaseInterfaces::DatabaseByName(const QString &interfaceName,
                                                                       const QString &databaseName)
{
    return Ask(Holder(), std::shared_ptr<TCLinkedDatabase>(), [&](TDatabaseInterfaceHolder &h) {
        // Both names are needed, the document's first and then the database's.
        return TwinAs<TCLinkedDatabase>(FindLinkedDatabaseByName(h, interfaceName, databaseName));
    });
}

std::shared_ptr<TCLinkedDataset> TCDatabaseInterfaces::DatasetById(const QString &guid, int databaseId, int datasetId)
{
    return Ask(Holder(), std::shared_ptr<TCLinkedDataset>(), [&](TDatabaseInterfaceHolder &h) {
        // Parsed before any search, so bad text is reported even if the ids would match nothing.
        const TGUID id = ParseGuid(guid);
        TLinkedDatabase *database = FindLinkedDatabase(h, id, databaseId);
        // FindItemById is a member call and needs a real database, so a failed first search skips
        // it and passes nil on. The client gets the same result whether the database or the
        // dataset is missing.
        return TwinAs<TCLinkedDataset>(database ? database->FindItemById(datasetId) : nullptr);
    });
}

std::shared_ptr<TCLinkedDataset> TCDatabaseInterfaces::DatasetByName(const QString &interfaceName,
                                                                     const QString &databaseName,
                                                                     const QString &datasetName)
{
    return Ask(Holder(), std::shared_ptr<TCLinkedDataset>(), [&](TDatabaseInterfaceHolder &h) {
        // The same two steps as in DatasetById, by names: first the database within the named
        // document, then the dataset within that database.
        TLinkedDatabase *database = FindLinkedDatabaseByName(h, interfaceName, databaseName);
        return TwinAs<TCLinkedDataset>(database ? database->FindItemByName(datasetName) : nullptr);
    });
}

TDocumentTwin TCDatabaseInterfaces::Paste()
{
    return Ask(Holder(), TDocumentTwin(),
               [](TDatabaseInterfaceHolder &h) { return TwinAs<TCDatabaseInterface>(PasteDatabaseInterface(h)); });
}

bool TCDatabaseInterfaces::GetCanPaste()
{
    // Answers for pasting a whole document into the collection; the CanPaste of a single document
    // is a separate question.
    return Ask(Holder(), false, [](TDatabaseInterfaceHolder &h) { return CanPasteDatabaseInterface(h); });
}

int TCDatabaseInterfaces::GetCount()
{
    // Zero when detached, so a loop from 0 to GetCount() - 1 does not run.
    return Ask(Holder(), 0, [](TDatabaseInterfaceHolder &h) { return GetDatabaseInterfaceCount(h); });
}

TDocumentTwin TCDatabaseInterfaces::GetItem(int index)
{
    return Ask(Holder(), TDocumentTwin(), [index](TDatabaseInterfaceHolder &h) {
        // The position is handed on unchecked by this twin, unlike
        // TCDatabaseInterface::GetDatabase, which tests its index itself.
        return TwinAs<TCDatabaseInterface>(GetDatabaseInterface(h, index));
    });
}
