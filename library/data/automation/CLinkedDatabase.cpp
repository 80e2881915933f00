/*
 * Opens a linked database to automation clients: its connection, its items, and its name and
 * settings. A method passes the current Database() pointer to Ask or Tell together with a lambda,
 * and Ask also takes the answer for a detached twin. Related objects such as the owning document,
 * folders and datasets go out as twins made by TwinAs, and folders coming in as arguments are
 * resolved by TargetFolder. Changing the login prompt goes through Modify, which also marks the
 * document modified.
 */
#include "library/data/automation/CLinkedDatabase.h"

#include "library/data/automation/CDatabaseInterface.h"
#include "library/data/automation/CLinkedDatabaseItem.h"
#include "library/data/databases/LinkedDatabase.h"
#include "library/data/documents/DatabaseInterface.h"
#include "library/data/items/LinkedDatabaseFolder.h"
#include "library/data/items/LinkedDataset.h"
#include "library/data/automation/CLinkedDataset.h"

using TDatabase = TLinkedDatabase;

namespace {

// Turns a client's folder argument into the real folder. It runs inside the lambdas of SelectItems
// and ImportQueryFiles, so its error is raised within Ask like any other error of the call.
TLinkedDatabaseFolder &TargetFolder(TDatabase &database, const std::shared_ptr<TComAutoObject> &folder)
{
    TCLinkedDatabaseFolder *twin = ArgumentTwin<TCLinkedDatabaseFolder>(folder);
    // No folder given means the root, so the client need not fetch GetItems first.
    if (!twin)
        return database.Items();
    // A twin can outlive its folder. This case is kept apart from the missing argument, since
    // otherwise items meant for a deleted folder would end up in the root.
    if (!twin->Folder())
        throw EDataLayerError(QStringLiteral("Папка уже удалена"));
    return *twin->Folder();
}

} // namespace

TCLinkedDatabase::TCLinkedDatabase(TLinkedDatabase *database) : TLayerTwin(database)
{
}

TLinkedDatabase *TCLinkedDatabase::Database() const
{
    // The cast is unchecked and holds because the constructor accepts only a TLinkedDatabase. Null
    // means the twin is detached, which Ask and Tell are left to handle.
    return static_cast<TLinkedDatabase *>(Object());
}

int TCLinkedDatabase::GetImageIndex()
{
    // The image belongs to the class of the database, not to the single object; -1 is the answer
    // of a detached twin.
    return Ask(Database(), -1, [](TDatabase &d) { return d.ClassType().ImageIndex; });
}

QString TCLinkedDatabase::GetTypeCaption(bool longCaption)
{
    return Ask(Database(), QString(),
               [longCaption](TDatabase &d) { return d.ClassType().GetTypeCaption(longCaption); });
}

// The folder is resolved only when the database is there, so a detached twin answers false even
// for a folder that was deleted.
bool TCLinkedDatabase::SelectItems(const std::shared_ptr<TComAutoObject> &folder)
{
    return Ask(Database(), false, [&](TDatabase &d) { return d.SelectItems(TargetFolder(d, folder)); });
}

bool TCLinkedDatabase::ImportQueryFiles(const std::shared_ptr<TComAutoObject> &folder)
{
    return Ask(Database(), false, [&](TDatabase &d) { return d.ImportQueryFiles(TargetFolder(d, folder)); });
}

// Interface() gives a reference, so its address is taken for TwinAs. GetItems does the same with
// the root folder.
std::shared_ptr<TCDatabaseInterface> TCLinkedDatabase::GetInterface()
{
    return Ask(Database(), std::shared_ptr<TCDatabaseInterface>(),
               [](TDatabase &d) { return TwinAs<TCDatabaseInterface>(&d.Interface()); });
}

std::shared_ptr<TCLinkedDatabaseItem> TCLinkedDatabase::ItemByName(const QString &name)
{
    return Ask(Database(), std::shared_ptr<TCLinkedDatabaseItem>(),
               [&](TDatabase &d) { return TwinAs<TCLinkedDatabaseItem>(d.FindItemByName(name)); });
}

std::shared_ptr<TCLinkedDatabaseItem> TCLinkedDatabase::ItemById(int id)
{
    return Ask(Database(), std::shared_ptr<TCLinkedDatabaseItem>(),
               [id](TDatabase &d) { return TwinAs<TCLinkedDatabaseItem>(d.FindItemById(id)); });
}

// Uses the same search as ItemByName and differs only in the twin class it asks for. DatasetById
// relates to ItemById in the same way.
std::shared_ptr<TCLinkedDataset> TCLinkedDatabase::DatasetByName(const QString &name)
{
    return Ask(Database(), std::shared_ptr<TCLinkedDataset>(),
               [&](TDatabase &d) { return TwinAs<TCLinkedDataset>(d.FindItemByName(name)); });
}

std::shared_ptr<TCLinkedDataset> TCLinkedDatabase::DatasetById(int id)
{
    return Ask(Database(), std::shared_ptr<TCLinkedDataset>(),
               [id](TDatabase &d) { return TwinAs<TCLinkedDataset>(d.FindItemById(id)); });
}

void TCLinkedDatabase::Connect()
{
    Tell(Database(), [](TDatabase &d) { d.Connect(); });
}

void TCLinkedDatabase::CheckConnected()
{
    Tell(Database(), [](TDatabase &d) { d.CheckConnected(); });
}

void TCLinkedDatabase::CheckClosed()
{
    Tell(Database(), [](TDatabase &d) { d.CheckClosed(); });
}

void TCLinkedDatabase::CopyToClipboard()
{
    Tell(Database(), [](TDatabase &d) { d.CopyToClipboard(); });
}

void TCLinkedDatabase::Open()
{
    Tell(Database(), [](TDatabase &d) { d.Open(); });
}

void TCLinkedDatabase::Close()
{
    Tell(Database(), [](TDatabase &d) { d.Close(); });
}

// The -1 of a detached twin keeps it apart from a database that has a count of 0.
int TCLinkedDatabase::GetOpenCount()
{
    return Ask(Database(), -1, [](TDatabase &d) { return d.OpenCount(); });
}

std::shared_ptr<TCLinkedDatabaseFolder> TCLinkedDatabase::GetItems()
{
    return Ask(Database(), std::shared_ptr<TCLinkedDatabaseFolder>(),
               [](TDatabase &d) { return TwinAs<TCLinkedDatabaseFolder>(&d.Items()); });
}

QString TCLinkedDatabase::GetName()
{
    return Ask(Database(), QString(), [](TDatabase &d) { return d.Name(); });
}

void TCLinkedDatabase::SetName(const QString &value)
{
    Tell(Database(), [&](TDatabase &d) { d.SetName(value); });
}

int TCLinkedDatabase::GetIndex()
{
    return Ask(Database(), -1, [](TDatabase &d) { return d.GetIndex(); });
}

// The state leaves as the number of its enumeration value, so the order of those values is part of
// what clients rely on; GetStateText gives the wording.
int TCLinkedDatabase::GetState()
{
    return Ask(Database(), 0, [](TDatabase &d) { return int(d.GetState()); });
}

QString TCLinkedDatabase::GetStateText()
{
    return Ask(Database(), QString(), [](TDatabase &d) { return d.GetStateText(); });
}

bool TCLinkedDatabase::GetConnected()
{
    return Ask(Database(), false, [](TDatabase &d) { return d.GetConnected(); });
}

bool TCLinkedDatabase::GetLoginPrompt()
{
    return Ask(Database(), false, [](TDatabase &d) { return d.GetLoginPrompt(); });
}

// Modify makes the change first and marks the document after it, so a change that throws leaves
// the mark untouched. SetName and SetKeepConnection use Tell and set no mark at this level.
void TCLinkedDatabase::SetLoginPrompt(bool value)
{
    Modify(Database(), [value](TDatabase &d) { d.SetLoginPrompt(value); });
}

bool TCLinkedDatabase::GetKeepConnection()
{
    return Ask(Database(), false, [](TDatabase &d) { return d.KeepConnection(); });
}

void TCLinkedDatabase::SetKeepConnection(bool value)
{
    Tell(Database(), [value](TDatabase &d) { d.SetKeepConnection(value); });
}

// Falls back to 0, unlike GetIndex with its -1, so a client must not test both for the same
// number.
int TCLinkedDatabase::GetId()
{
    return Ask(Database(), 0, [](TDatabase &d) { return d.Id(); });
}
