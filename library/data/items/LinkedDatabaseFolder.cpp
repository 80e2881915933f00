/*
 * Keeps a tree of database items: a folder owns its children, writes them as numbered sections and
 * rebuilds them from either storage form or the clipboard. Children enter and leave the list
 * through their own constructor and destructor, so creating or deleting an item is enough to link
 * or unlink it. Loading finds the class by its stored name, creates the item in place and then
 * lets it read its own record; a child whose record fails is deleted again.
 */
#include "library/data/items/LinkedDatabaseFolder.h"

#include "library/core/streams/PropertyStream.h"
#include "library/core/streams/PropertyStreamFactories.h"
#include "library/core/streams/StreamHelpers.h"
#include "library/data/clipboard/ClipboardPort.h"
#include "library/data/databases/LinkedDatabase.h"
#include "library/data/documents/DataLayerErrors.h"
#include "library/data/documents/OldFormatReading.h"
#include "library/data/documents/PropertyTexts.h"
#include "library/data/registry/DataLayerStartup.h"
#include "platform/com/streams/MemoryStream.h"

#include <memory>

const TLinkedItemClass &TLinkedDatabaseFolder::Class()
{
    static const TLinkedItemClass itemClass{
        .ClassName = QStringLiteral("TLinkedDatabaseFolder"),
        .Parent = &TLinkedDatabaseItem::Class(),
        .ImageIndex = 476,
        .TypeCaption = QStringLiteral("Папка"),
        .Create = [](TLinkedDatabase &database, TLinkedDatabaseFolder *folder) -> TLinkedDatabaseItem * {
            return new TLinkedDatabaseFolder(database, folder);
        }};
    return itemClass;
}

TLinkedDatabaseFolder::TLinkedDatabaseFolder(TLinkedDatabase &database, TLinkedDatabaseFolder *folder,
                                             const TLinkedItemClass &itemClass)
    : TLinkedDatabaseItem(database, folder, itemClass)
{
}

TLinkedDatabaseFolder::~TLinkedDatabaseFolder()
{
    Clear();
}

void TLinkedDatabaseFolder::Clear()
{
    // Each deleted child removes itself from children in its destructor, which is what ends this
    // loop.
    while (!children.isEmpty())
        delete children.last();
}

TLinkedDatabaseItem *TLinkedDatabaseFolder::AddItem(const TLinkedItemClass &itemClass)
{
    return itemClass.Create(Database(), this);
}

TLinkedDatabaseFolder *TLinkedDatabaseFolder::AddFolder()
{
    // The cast holds because Class().Create makes a TLinkedDatabaseFolder.
    return static_cast<TLinkedDatabaseFolder *>(AddItem(Class()));
}

void TLinkedDatabaseFolder::SaveToPropertyStream(TPropertyStream &ps)
{
    TLinkedDatabaseItem::SaveToPropertyStream(ps);
    if (children.isEmpty())
        return;
    SectionWriter items(ps, QStringLiteral("Items"));
    ps.WriteInteger(QStringLiteral("Count"), GetCount(), 0);
    for (int i = 0; i < GetCount(); ++i) {
        SectionWriter item(ps, QStringLiteral("Item_") + QString::number(i));
        // Stored beside the record because the loader must know the class before it can create the
        // child.
        WriteText(ps, QStringLiteral("ClassName"), children[i]->ClassType().ClassName);
        children[i]->SaveToPropertyStream(ps);
    }
}

void TLinkedDatabaseFolder::LoadFromPropertyStream(TPropertyStream &ps)
{
    TLinkedDatabaseItem::LoadFromPropertyStream(ps);
    if (!ps.OpenSection(QStringLiteral("Items")))
        return;
    SectionCloser items(ps);
    const int count = ps.ReadInteger(QStringLiteral("Count"), 0);
    for (int i = 0; i < count; ++i) {
        if (!ps.OpenSection(QStringLiteral("Item_") + QString::number(i)))
            continue;
        SectionCloser item(ps);
        const TLinkedItemClass *itemClass = FindLinkedItemClass(ReadText(ps, QStringLiteral("ClassName")));
        if (!itemClass)
            continue;
        TLinkedDatabaseItem *child = AddItem(*itemClass);
        try {
            child->LoadFromPropertyStream(ps);
        } catch (const Exception &) {
            // Deleting also takes the half-read child out of the folder.
            delete child;
        }
    }
}

void TLinkedDatabaseFolder::ReadOldFormat(TStream &stream)
{
    std::int32_t version = 0;
    ReadVersion(stream, version, 1, QStringLiteral("папка элементов БД"));
    ReadOldItemRecord(*this, stream);
    Clear();
    const std::int32_t count = ReadOldCount(stream);
    for (std::int32_t i = 0; i < count; ++i) {
        QString className;
        ReadAnsiString(stream, className);
        // The blob is consumed before the class is looked up, so an unknown class or a failing
        // child leaves the stream at the next item.
        TMemoryStream blob(ReadOldBlob(stream));
        const TLinkedItemClass *itemClass = FindLinkedItemClass(className);
        if (!itemClass)
            continue;
        TLinkedDatabaseItem *child = AddItem(*itemClass);
        try {
            child->ReadOldFormat(blob);
        } catch (const EBrowserItemsUnavailable &) {
            // Without the browsers every old dataset record would fail alike, so this error ends
            // the whole read instead of quietly dropping items.
            delete child;
            throw;
        } catch (const Exception &) {
            delete child;
        }
    }
}

bool TLinkedDatabaseFolder::CanPasteItem() const
{
    return ClipboardPort().HasFormat(DatabaseItemClipboardFormat());
}

TLinkedDatabaseItem *TLinkedDatabaseFolder::PasteItem()
{
    TMemoryStream payload;
    if (!GetClipboardStream(DatabaseItemClipboardFormat(), payload))
        RaiseBadClipboardFormat();
    payload.SetPosition(0);
    auto ps = CreatePropertyStreamFromStream(payload, QString(), false);
    const TLinkedItemClass *itemClass = FindLinkedItemClass(ReadText(*ps, QStringLiteral("DatabaseItemClassName")));
    if (!itemClass)
        RaiseBadClipboardFormat();
    QList<const TLinkedItemClass *> allowed;
    // A known class may still be foreign to this kind of database, so it is checked before
    // anything is added.
    GetLinkedItemClasses(allowed, Database().ClassType());
    if (!allowed.contains(itemClass))
        throw EDataLayerError(QStringLiteral("Несовместимые типы баз данных. Копирование невозможно"));
    // Until release() the pointer owns the new item, so a failed load deletes it and thereby
    // unlinks it.
    std::unique_ptr<TLinkedDatabaseItem> item(AddItem(*itemClass));
    item->LoadFromPropertyStream(*ps);
    // Moves a taken id up to the next free one: a copied 4 becomes 6 when others hold 4 and 5.
    int id = item->Id();
    while (Database().FindItemById(id, item.get()))
        ++id;
    item->SetId(id);
    return item.release();
}
