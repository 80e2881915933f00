/*
 * Gives a tree item its identity, links it to its folder, and stores its name and id in the
 * property-stream, old binary and clipboard forms. The constructor already adds the item to its
 * folder, so a caller creates it first and then loads a record over the default name and id.
 * Folders and datasets write and read this record ahead of their own data.
 */
#include "library/data/items/LinkedDatabaseItem.h"

#include "library/core/streams/PropertyStream.h"
#include "library/core/streams/PropertyStreamFactories.h"
#include "library/core/streams/StreamHelpers.h"
#include "library/data/clipboard/ClipboardPort.h"
#include "library/data/databases/LinkedDatabase.h"
#include "library/data/documents/DatabaseInterface.h"
#include "library/data/documents/PropertyTexts.h"
#include "library/data/items/LinkedDatabaseFolder.h"
#include "library/data/registry/DataLayerStartup.h"
#include "platform/com/streams/MemoryStream.h"

const TLinkedItemClass &TLinkedDatabaseItem::Class()
{
    static const TLinkedItemClass itemClass{
        .ClassName = QStringLiteral("TLinkedDatabaseItem"),
        .Create = [](TLinkedDatabase &database, TLinkedDatabaseFolder *folder) -> TLinkedDatabaseItem * {
            return new TLinkedDatabaseItem(database, folder, Class());
        }};
    return itemClass;
}

TLinkedDatabaseItem::TLinkedDatabaseItem(TLinkedDatabase &database, TLinkedDatabaseFolder *folder,
                                         const TLinkedItemClass &itemClass)
    : itemClass(itemClass), database(database), parent(folder)
{
    id = 1;
    // Ids count from 1: with 1 and 2 taken, the new item gets 3.
    while (database.FindItemById(id))
        ++id;
    int counter = 1;
    const auto numbered = [&] { return itemClass.TypeCaption + QLatin1Char(' ') + QString::number(counter); };
    name = numbered();
    while (database.FindItemByName(name)) {
        ++counter;
        name = numbered();
    }
    // Joins the folder only after both searches, which could otherwise meet the new item itself.
    if (parent)
        parent->children.append(this);
    database.Interface().SetModified(true);
}

TLinkedDatabaseItem::~TLinkedDatabaseItem()
{
    if (parent)
        parent->children.removeOne(this);
}

void TLinkedDatabaseItem::SetName(const QString &value)
{
    if (name == value)
        return;
    name = value;
    database.Interface().SetModified(true);
}

void TLinkedDatabaseItem::SaveToPropertyStream(TPropertyStream &ps)
{
    WriteText(ps, QStringLiteral("Name"), name);
    ps.WriteInteger(QStringLiteral("ID"), id, 0);
}

void TLinkedDatabaseItem::LoadFromPropertyStream(TPropertyStream &ps)
{
    // Assigned directly, not through SetName, so reading a record does not itself mark the
    // document modified.
    name = ReadText(ps, QStringLiteral("Name"));
    id = ps.ReadInteger(QStringLiteral("ID"), 0);
}

void TLinkedDatabaseItem::ReadOldFormat(TStream &stream)
{
    ReadOldItemRecord(*this, stream);
}

void ReadOldItemRecord(TLinkedDatabaseItem &item, TStream &stream)
{
    // This version belongs to the item record alone; a folder or dataset reads its own number
    // before it.
    std::int32_t version = 0;
    ReadVersion(stream, version, 1, QStringLiteral("элемент БД"));
    QString name;
    ReadAnsiString(stream, name);
    item.SetName(name);
    item.SetId(ReadInteger(stream));
}

void TLinkedDatabaseItem::CopyToClipboard()
{
    PutPropertyStreamOnClipboard(DatabaseItemClipboardFormat(), QString(), [this](TPropertyStream &ps) {
        WriteText(ps, QStringLiteral("DatabaseItemClassName"), itemClass.ClassName);
        // The virtual call writes the full record of the actual class, which PasteItem() creates
        // from the name above.
        SaveToPropertyStream(ps);
    });
}
