#pragma once

#include "library/core/automation/ComAutoObject.h"
#include "library/data/registry/LinkedClasses.h"

#include <QString>

class TLinkedDatabase;
class TLinkedDatabaseFolder;
class TPropertyStream;
class TStream;
class TProperties;
class TProperty;

// A node of a linked database's item tree. Made through its class (TLinkedItemClass::Create):
// it takes the first free id and "<caption> <n>" name below the root, joins its folder and
// marks the document modified.
class TLinkedDatabaseItem : public TAutomationObjectHolder
{
public:
    static const TLinkedItemClass &Class();

    TLinkedDatabaseItem(TLinkedDatabase &database, TLinkedDatabaseFolder *folder,
                        const TLinkedItemClass &itemClass);
    // Leaves the parent folder.
    virtual ~TLinkedDatabaseItem();
    TLinkedDatabaseItem(const TLinkedDatabaseItem &) = delete;
    TLinkedDatabaseItem &operator=(const TLinkedDatabaseItem &) = delete;

    const TLinkedItemClass &ClassType() const { return itemClass; }
    TLinkedDatabase &Database() const { return database; }
    TLinkedDatabaseFolder *Parent() const { return parent; }
    const QString &Name() const { return name; }
    // Marks the document modified when the name changes.
    void SetName(const QString &value);
    int Id() const { return id; }
    void SetId(int value) { id = value; }

    virtual void FillProperties(TProperties &properties);
    virtual void PropertyChanged(TProperty &property);
    virtual void SaveToPropertyStream(TPropertyStream &ps);
    virtual void LoadFromPropertyStream(TPropertyStream &ps);
    virtual void ReadOldFormat(TStream &stream);

    // Puts the item in the item clipboard format: its class name, then its record.
    void CopyToClipboard();

protected:
    // Its automation twin, made on first request.
    std::shared_ptr<TComAutoObject> CreateTwin() override;

private:
    const TLinkedItemClass &itemClass;
    TLinkedDatabase &database;
    TLinkedDatabaseFolder *parent;
    QString name;
    int id = 0;
};

// Reads the item record of the old form: version (at most 1), name, id.
void ReadOldItemRecord(TLinkedDatabaseItem &item, TStream &stream);
