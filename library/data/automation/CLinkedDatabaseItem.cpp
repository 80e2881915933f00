/*
 * Gives automation clients the items of a linked database and, built on that, its folders. The
 * folder twin inherits the item twin and shares its single object pointer, which Folder() merely
 * sees as the more special type. Calls go through Ask or Tell with a lambda, so a detached twin
 * gives a fallback answer; GetNativeObject alone hands out the pointer directly. Children, parents
 * and the database leave as twins from TwinAs.
 */
#include "library/data/automation/CLinkedDatabaseItem.h"

#include "library/data/automation/CLinkedDatabase.h"
#include "library/data/databases/LinkedDatabase.h"
#include "library/data/documents/DatabaseInterface.h"
#include "library/data/items/LinkedDatabaseFolder.h"

using TItem = TLinkedDatabaseItem;
using TFolder = TLinkedDatabaseFolder;

TCLinkedDatabaseItem::TCLinkedDatabaseItem(TLinkedDatabaseItem *item) : TLayerTwin(item)
{
}

TLinkedDatabaseItem *TCLinkedDatabaseItem::Item() const
{
    return static_cast<TLinkedDatabaseItem *>(Object());
}

// -1 stands for no image, as with the database twin.
int TCLinkedDatabaseItem::GetImageIndex()
{
    return Ask(Item(), -1, [](TItem &i) { return i.ClassType().ImageIndex; });
}

QString TCLinkedDatabaseItem::GetTypeCaption()
{
    return Ask(Item(), QString(), [](TItem &i) { return i.ClassType().TypeCaption; });
}

void TCLinkedDatabaseItem::CopyToClipboard()
{
    Tell(Item(), [](TItem &i) { i.CopyToClipboard(); });
}

std::shared_ptr<TCLinkedDatabase> TCLinkedDatabaseItem::GetDatabase()
{
    return Ask(Item(), std::shared_ptr<TCLinkedDatabase>(),
               [](TItem &i) { return TwinAs<TCLinkedDatabase>(&i.Database()); });
}

// Parent() is already a pointer and is passed on as it is, whereas Database() is a reference whose
// address has to be taken.
std::shared_ptr<TCLinkedDatabaseFolder> TCLinkedDatabaseItem::GetParent()
{
    return Ask(Item(), std::shared_ptr<TCLinkedDatabaseFolder>(),
               [](TItem &i) { return TwinAs<TCLinkedDatabaseFolder>(i.Parent()); });
}

int TCLinkedDatabaseItem::GetId()
{
    return Ask(Item(), 0, [](TItem &i) { return i.Id(); });
}

QString TCLinkedDatabaseItem::GetName()
{
    return Ask(Item(), QString(), [](TItem &i) { return i.Name(); });
}

void TCLinkedDatabaseItem::SetName(const QString &value)
{
    Tell(Item(), [&](TItem &i) { i.SetName(value); });
}

// Gives the address of the item itself, or null when detached, without passing ownership. It is
// taken as TLinkedDatabaseItem for folders too, so two twins of one object give equal addresses.
const void *TCLinkedDatabaseItem::GetNativeObject()
{
    return Item();
}

TCLinkedDatabaseFolder::TCLinkedDatabaseFolder(TLinkedDatabaseFolder *folder) : TCLinkedDatabaseItem(folder)
{
}

TLinkedDatabaseFolder *TCLinkedDatabaseFolder::Folder() const
{
    // Holds because the folder constructor takes only a TLinkedDatabaseFolder; null stays null
    // through the cast.
    return static_cast<TLinkedDatabaseFolder *>(Item());
}

int TCLinkedDatabaseFolder::GetCount()
{
    return Ask(Folder(), 0, [](TFolder &f) { return f.GetCount(); });
}

std::shared_ptr<TCLinkedDatabaseItem> TCLinkedDatabaseFolder::GetItem(int index)
{
    return Ask(Folder(), std::shared_ptr<TCLinkedDatabaseItem>(), [index](TFolder &f) {
        // With 3 items the indexes 0 to 2 are valid, and an empty folder rejects every index. A
        // detached folder doesn't get this far and answers null without an error.
        if (index < 0 || index >= f.GetCount())
            throw EDataLayerError(QStringLiteral("Индекс элемента вне диапазона"));
        return TwinAs<TCLinkedDatabaseItem>(f.GetItem(index));
    });
}

void TCLinkedDatabaseFolder::Clear()
{
    Tell(Folder(), [](TFolder &f) { f.Clear(); });
}

std::shared_ptr<TCLinkedDatabaseFolder> TCLinkedDatabaseFolder::AddFolder()
{
    return Ask(Folder(), std::shared_ptr<TCLinkedDatabaseFolder>(),
               [](TFolder &f) { return TwinAs<TCLinkedDatabaseFolder>(f.AddFolder()); });
}

// The new item may be of any kind, so it leaves as a general item twin, while AddFolder can
// promise a folder twin.
std::shared_ptr<TCLinkedDatabaseItem> TCLinkedDatabaseFolder::PasteItem()
{
    return Ask(Folder(), std::shared_ptr<TCLinkedDatabaseItem>(),
               [](TFolder &f) { return TwinAs<TCLinkedDatabaseItem>(f.PasteItem()); });
}

// False for a detached folder, where PasteItem would only give null.
bool TCLinkedDatabaseFolder::GetCanPaste()
{
    return Ask(Folder(), false, [](TFolder &f) { return f.CanPasteItem(); });
}
