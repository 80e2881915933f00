/*
 * Forwards the automation calls on a document to the TDatabaseInterface behind the twin. Commands
 * and setters go through Tell, questions through Ask with the answer to give when no document is
 * attached. Databases and the holder are returned as twins made by TwinAs, so clients do not
 * receive layer pointers. Document() is the common entry point, and the rules of saving, loading
 * and naming stay in the document class.
 */
#include "library/data/automation/CDatabaseInterface.h"

#include "library/data/automation/CDatabaseInterfaces.h"
#include "library/data/automation/CLinkedDatabase.h"
#include "library/data/databases/LinkedDatabase.h"
#include "library/data/documents/DatabaseInterface.h"
#include "library/data/registry/DatabaseInterfaceHolder.h"

using TDocument = TDatabaseInterface;
using TDatabaseTwin = std::shared_ptr<TCLinkedDatabase>;

TCDatabaseInterface::TCDatabaseInterface(TDatabaseInterface *document) : TLayerTwin(document)
{
}

TDatabaseInterface *TCDatabaseInterface::Document() const
{
    // The static cast is valid because the constructor accepts nothing but a TDatabaseInterface; a
    // nil object stays nil.
    return static_cast<TDatabaseInterface *>(Object());
}

void TCDatabaseInterface::SaveToFile(const QString &fileName)
{
    Tell(Document(), [&](TDocument &d) { d.SaveToFile(fileName); });
}

void TCDatabaseInterface::LoadFromFile(const QString &fileName)
{
    // Loading and Open below are separate operations of the document, as are SaveToFile and
    // SaveAs; each is passed to its own method and must not be merged with its neighbour.
    Tell(Document(), [&](TDocument &d) { d.LoadFromFile(fileName); });
}

void TCDatabaseInterface::Save()
{
    Tell(Document(), [](TDocument &d) { d.Save(); });
}

void TCDatabaseInterface::SaveAs(const QString &fileName)
{
    Tell(Document(), [&](TDocument &d) { d.SaveAs(fileName); });
}

void TCDatabaseInterface::Open(const QString &fileName)
{
    Tell(Document(), [&](TDocument &d) { d.Open(fileName); });
}

void TCDatabaseInterface::CopyToClipboard()
{
    Tell(Document(), [](TDocument &d) { d.CopyToClipboard(); });
}

void TCDatabaseInterface::PasteFromClipboard()
{
    Tell(Document(), [](TDocument &d) { d.PasteFromClipboard(); });
}

bool TCDatabaseInterface::GetCanPaste()
{
    // False without a document, so a client that asks first will not try to paste into a detached
    // twin.
    return Ask(Document(), false, [](TDocument &d) { return d.CanPaste(); });
}

TDatabaseTwin TCDatabaseInterface::DatabaseByName(const QString &name)
{
    // The search result goes straight into TwinAs, without a test here for a name that was not
    // found.
    return Ask(Document(), TDatabaseTwin(),
               [&](TDocument &d) { return TwinAs<TCLinkedDatabase>(d.FindDatabaseByName(name)); });
}

TDatabaseTwin TCDatabaseInterface::DatabaseById(int id)
{
    // Looks up by the database's id, which is not its position; GetDatabase takes the position.
    return Ask(Document(), TDatabaseTwin(),
               [id](TDocument &d) { return TwinAs<TCLinkedDatabase>(d.FindDatabaseById(id)); });
}

void TCDatabaseInterface::Clear()
{
    Tell(Document(), [](TDocument &d) { d.Clear(); });
}

int TCDatabaseInterface::GetDatabaseCount()
{
    // Zero without a document, so a client's loop over the databases simply ends.
    return Ask(Document(), 0, [](TDocument &d) { return d.GetDatabaseCount(); });
}

TDatabaseTwin TCDatabaseInterface::GetDatabase(int index)
{
    return Ask(Document(), TDatabaseTwin(), [index](TDocument &d) {
        // Checked here before the document is asked: with three databases, 0 to 2 pass, while -1
        // and 3 raise. An empty document refuses every index. Without a document the answer is an
        // empty pointer and not this error.
        if (index < 0 || index >= d.GetDatabaseCount())
            throw EDataLayerError(QStringLiteral("Индекс базы данных вне диапазона"));
        return TwinAs<TCLinkedDatabase>(d.GetDatabase(index));
    });
}

QString TCDatabaseInterface::GetFileName()
{
    return Ask(Document(), QString(), [](TDocument &d) { return d.FileName(); });
}

QString TCDatabaseInterface::GetName()
{
    return Ask(Document(), QString(), [](TDocument &d) { return d.Name(); });
}

void TCDatabaseInterface::SetName(const QString &value)
{
    Tell(Document(), [&](TDocument &d) { d.SetName(value); });
}

QString TCDatabaseInterface::GetPassword()
{
    // Hands out the password itself, and an empty string when there is no document.
    return Ask(Document(), QString(), [](TDocument &d) { return d.Password(); });
}

void TCDatabaseInterface::SetPassword(const QString &value)
{
    Tell(Document(), [&](TDocument &d) { d.SetPassword(value); });
}

QString TCDatabaseInterface::GetCopyright()
{
    return Ask(Document(), QString(), [](TDocument &d) { return d.Copyright(); });
}

void TCDatabaseInterface::SetCopyright(const QString &value)
{
    Tell(Document(), [&](TDocument &d) { d.SetCopyright(value); });
}

QString TCDatabaseInterface::GetLocationText()
{
    // Read only for clients: the twin offers no setter for the location text or the file name.
    return Ask(Document(), QString(), [](TDocument &d) { return d.GetLocationText(); });
}

bool TCDatabaseInterface::GetPasswordProtected()
{
    // Answers true without a document, the cautious value, although GetPassword then answers an
    // empty string.
    return Ask(Document(), true, [](TDocument &d) { return d.PasswordProtected(); });
}

bool TCDatabaseInterface::GetModified()
{
    return Ask(Document(), false, [](TDocument &d) { return d.GetModified(); });
}

void TCDatabaseInterface::SetModified(bool value)
{
    // Lets a client set or clear the modified mark directly, without saving.
    Tell(Document(), [value](TDocument &d) { d.SetModified(value); });
}

QString TCDatabaseInterface::GetAuthor()
{
    return Ask(Document(), QString(), [](TDocument &d) { return d.Author(); });
}

void TCDatabaseInterface::SetAuthor(const QString &value)
{
    Tell(Document(), [&](TDocument &d) { d.SetAuthor(value); });
}

QString TCDatabaseInterface::GetNotes()
{
    return Ask(Document(), QString(), [](TDocument &d) { return d.Notes(); });
}

void TCDatabaseInterface::SetNotes(const QString &value)
{
    Tell(Document(), [&](TDocument &d) { d.SetNotes(value); });
}

bool TCDatabaseInterface::GetIsUntitled()
{
    // True without a document, which agrees with the empty file name that GetFileName then gives.
    return Ask(Document(), true, [](TDocument &d) { return d.IsUntitled(); });
}

std::shared_ptr<TCDatabaseInterfaces> TCDatabaseInterface::GetInterfaces()
{
    // Leads back from a document to the collection that holds it; the holder may be nil, and the
    // client then gets an empty pointer.
    return Ask(Document(), std::shared_ptr<TCDatabaseInterfaces>(),
               [](TDocument &d) { return TwinAs<TCDatabaseInterfaces>(d.Holder()); });
}

QString TCDatabaseInterface::GetId()
{
    // The id travels as text; without a document it is an empty string, not the text of an empty
    // GUID.
    return Ask(Document(), QString(), [](TDocument &d) { return GUIDToString(d.Id()); });
}
