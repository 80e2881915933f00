#pragma once

#include "library/data/items/LinkedDatabaseItem.h"

#include <QList>

// An item with ordered children that it owns.
class TLinkedDatabaseFolder : public TLinkedDatabaseItem
{
public:
    static const TLinkedItemClass &Class();

    TLinkedDatabaseFolder(TLinkedDatabase &database, TLinkedDatabaseFolder *folder,
                          const TLinkedItemClass &itemClass = Class());
    // Frees the children, last first.
    ~TLinkedDatabaseFolder() override;

    int GetCount() const { return int(children.size()); }
    TLinkedDatabaseItem *GetItem(int index) const { return children.at(index); }
    void Clear();
    TLinkedDatabaseItem *AddItem(const TLinkedItemClass &itemClass);
    TLinkedDatabaseFolder *AddFolder();

    // Whether the clipboard holds an item, and pasting it into this folder.
    bool CanPasteItem() const;
    TLinkedDatabaseItem *PasteItem();

    void SaveToPropertyStream(TPropertyStream &ps) override;
    void LoadFromPropertyStream(TPropertyStream &ps) override;
    void ReadOldFormat(TStream &stream) override;

private:
    friend class TLinkedDatabaseItem;
    QList<TLinkedDatabaseItem *> children;
};
