/*
 * Keeps two process-wide lists, one of database classes and one of pairs linking an item class to
 * the database class it was registered for. Lookups by name return the registered descriptors
 * themselves, and inheritance is decided by walking the Parent pointers.
 */
#include "library/data/registry/LinkedClasses.h"

#include "library/data/items/LinkedDatabaseFolder.h"

#include <utility>

namespace {

// Both are plain pointers to the caller's descriptors, so these must live as long as the registry
// refers to them.
struct ItemClassRecord
{
    const TLinkedDatabaseClass *DatabaseClass;
    const TLinkedItemClass *ItemClass;
};

// A static inside the function is created on first use, so registration works even during the
// start-up of other static objects.
QList<const TLinkedDatabaseClass *> &DatabaseClasses()
{
    static QList<const TLinkedDatabaseClass *> classes;
    return classes;
}

QList<ItemClassRecord> &ItemClassRecords()
{
    static QList<ItemClassRecord> records;
    return records;
}

} // namespace

bool TLinkedDatabaseClass::InheritsFrom(const TLinkedDatabaseClass &ancestor) const
{
    // Compares addresses, not names, and starts with the class itself, so a class inherits from
    // itself.
    for (const TLinkedDatabaseClass *c = this; c; c = c->Parent)
        if (c == &ancestor)
            return true;
    return false;
}

bool TLinkedItemClass::InheritsFrom(const TLinkedItemClass &ancestor) const
{
    for (const TLinkedItemClass *c = this; c; c = c->Parent)
        if (c == &ancestor)
            return true;
    return false;
}

void RegisterLinkedDatabaseClass(const TLinkedDatabaseClass &databaseClass)
{
    DatabaseClasses().append(&databaseClass);
}

void RegisterLinkedDatasetClass(const TLinkedDatabaseClass &databaseClass, const TLinkedItemClass &itemClass)
{
    ItemClassRecords().append({&databaseClass, &itemClass});
}

void GetLinkedItemClasses(QList<const TLinkedItemClass *> &list, const TLinkedDatabaseClass &databaseClass)
{
    list.clear();
    // An item class registered for a base database class is also offered for its descendants. If
    // it is registered for both, it is listed once, at its first position.
    for (const ItemClassRecord &record : std::as_const(ItemClassRecords()))
        if (databaseClass.InheritsFrom(*record.DatabaseClass) && !list.contains(record.ItemClass))
            list.append(record.ItemClass);
}

const TLinkedDatabaseClass *FindLinkedDatabaseClass(const QString &className)
{
    for (const TLinkedDatabaseClass *c : std::as_const(DatabaseClasses()))
        if (c->ClassName == className)
            return c;
    return nullptr;
}

const TLinkedItemClass *FindLinkedItemClass(const QString &className)
{
    // The folder class is answered without registration, so it is found even when the registry is
    // empty.
    if (className == TLinkedDatabaseFolder::Class().ClassName)
        return &TLinkedDatabaseFolder::Class();
    for (const ItemClassRecord &record : std::as_const(ItemClassRecords()))
        if (record.ItemClass->ClassName == className)
            return record.ItemClass;
    return nullptr;
}

void ClearLinkedClassRegistry()
{
    DatabaseClasses().clear();
    ItemClassRecords().clear();
}
