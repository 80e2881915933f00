#pragma once

#include <QList>
#include <QString>

#include <functional>

class TDatabaseInterface;
class TLinkedDatabase;
class TLinkedDatabaseFolder;
class TLinkedDatabaseItem;

// What the layer knows of a linked-database class before any instance exists: its stored
// name, its parent class, its class-level answers and the constructor that makes an instance
// on a document (the instance appends itself to the document).
struct TLinkedDatabaseClass
{
    QString ClassName;
    const TLinkedDatabaseClass *Parent = nullptr;
    int ImageIndex = 41;
    QString ShortCaption = QStringLiteral("База данных");
    QString LongCaption = QStringLiteral("База данных");
    bool CanSelectItems = false;
    // The item class made for free SQL text; none in the base.
    const struct TLinkedItemClass *QueryClass = nullptr;
    std::function<TLinkedDatabase *(TDatabaseInterface &document)> Create;

    bool InheritsFrom(const TLinkedDatabaseClass &ancestor) const;
    QString GetTypeCaption(bool longCaption) const { return longCaption ? LongCaption : ShortCaption; }
};

// The same for the classes of the item tree: folders, dataset definitions and the back-ends'
// definitions. Create makes an item in the folder (nil for a root folder).
struct TLinkedItemClass
{
    QString ClassName;
    const TLinkedItemClass *Parent = nullptr;
    int ImageIndex = 427;
    QString TypeCaption = QStringLiteral("Элемент");
    bool HasSQL = false;
    // 0 none; 1 Filter and Filtered; 2 also the two filter options.
    int FilterSupport = 0;
    bool SupportsMasterLink = false;
    std::function<TLinkedDatabaseItem *(TLinkedDatabase &database, TLinkedDatabaseFolder *folder)> Create;

    bool InheritsFrom(const TLinkedItemClass &ancestor) const;
};

// The process-wide registry of linked-database classes and of the item classes each may hold.
void RegisterLinkedDatabaseClass(const TLinkedDatabaseClass &databaseClass);
void RegisterLinkedDatasetClass(const TLinkedDatabaseClass &databaseClass, const TLinkedItemClass &itemClass);
// The item classes of databaseClass and of its ancestors, in registration order, each once.
void GetLinkedItemClasses(QList<const TLinkedItemClass *> &list, const TLinkedDatabaseClass &databaseClass);
// Exact, case-sensitive lookups; nil when unknown.
const TLinkedDatabaseClass *FindLinkedDatabaseClass(const QString &className);
const TLinkedItemClass *FindLinkedItemClass(const QString &className);
// Empties both lists (the layer's shut-down).
void ClearLinkedClassRegistry();
